#!/bin/sh
# cmake --install puts the program, its manual page and its documents in
# place, with a README that names them where they are: its trial run,
# followed as it stands, converts the example, and its removal commands
# leave nothing behind, not even the folders that the installation made,
# but take nothing that was there before.
#   install_and_its_readme.sh <cmake> <build directory> <example SFUSERS.DAT>
set -eu
cmake=$1 build=$2 example=$3

# The build directory's install_manifest.txt belongs to whoever installed
# from it: kept as it was.
manifest=$build/install_manifest.txt
kept=$PWD/install_manifest.kept
rm -f "$kept"
if [ -f "$manifest" ]; then cp "$manifest" "$kept"; fi
restore() {
  if [ -f "$kept" ]; then mv "$kept" "$manifest"; else rm -f "$manifest"; fi
}
trap restore EXIT

prefix=$PWD/staged
rm -rf "$prefix" home
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/quendix"
gzip -t "$prefix/share/man/man1/quendix.1.gz"
test -f "$prefix/share/doc/quendix/LICENSE"
cmp "$prefix/share/doc/quendix/examples/SFUSERS.DAT" "$example"

readme=$prefix/share/doc/quendix/README
# The indented lines of a section of the README, from its heading to the
# line that starts with the word given.
commands() {
  sed -n "/^$1/,/^$2/p" "$readme" | sed -n 's/^    //p'
}
if grep -n -e /usr/share/doc -e 'apt remove' "$readme"; then
  echo "the README of cmake --install speaks of the Debian package"
  exit 1
fi
grep -qxF "    man -l $prefix/share/man/man1/quendix.1.gz" "$readme"

mkdir home
commands "A trial run first" "and answer" >trial.sh
printf 'SFUSERS.DAT\nsimplex\n' | HOME=$PWD/home sh -e trial.sh >/dev/null
test "$(stat -c %s home/quendix-trial/simplex/USERLIST.BBS)" -eq $((12 * 152))

commands "Removing" "Without" >remove.sh
sh -e remove.sh
# The installation made the prefix: nothing of it may be left.
if [ -e "$prefix" ]; then
  echo "the README's removal left behind:"
  find "$prefix"
  exit 1
fi

# Into a prefix that holds another program's manual page, installed twice,
# and removed without the build directory: the other page and its folders
# stay, and nothing else.
mkdir -p "$prefix/share/man/man1"
echo other >"$prefix/share/man/man1/other.1"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
commands "Without the build directory" "A trial run first" >remove.sh
sh -e remove.sh
left=$(cd "$prefix" && find . | sort | tr '\n' ' ')
if [ "$left" != ". ./share ./share/man ./share/man/man1 ./share/man/man1/other.1 " ]; then
  echo "the README's removal without the build directory left: $left"
  exit 1
fi
