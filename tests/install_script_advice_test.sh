#!/bin/sh
# tools/install-test-packages.sh, on a Debian where some of its packages
# are missing: without root or sudo it advises the very commands that it
# runs as root, and --build-only asks for no more than the build's three.
# dpkg, id, sudo and apt-get are stand-ins on PATH: dpkg knows every
# package but those in $absent, and apt-get writes down what it is asked.
#   install_script_advice_test.sh <install-test-packages.sh>
set -eu
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg" <<'EOF'
#!/bin/sh
for package in $absent; do [ "$2" = "$package" ] && exit 1; done
exit 0
EOF
cat >"$work/bin/id" <<'EOF'
#!/bin/sh
echo "$uid"
EOF
cat >"$work/bin/sudo" <<'EOF'
#!/bin/sh
exit 1
EOF
cat >"$work/bin/apt-get" <<'EOF'
#!/bin/sh
echo "apt-get $*" >>"$asked"
EOF
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH" asked="$work/asked"
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

# Not root, and sudo refuses: the advice, and nothing run.
export absent="make zip" uid=1000
status=0
sh "$script" >"$work/out" 2>&1 || status=$?
cat "$work/out"
[ "$status" -eq 1 ] || fail "without root or sudo it ended with $status, not 1"
[ ! -e "$asked" ] || fail "without root or sudo it ran apt-get"
advice=$(sed -n '/install them as root with/{n;s/^  //p;}' "$work/out")
[ -n "$advice" ] || fail "no command follows \"install them as root with\""

# As root: what it runs is what it advised.
export uid=0
sh "$script" >/dev/null 2>&1 || fail "as root it failed"
ran=$(sed -n 's/^apt-get /apt-get /p' "$asked" | paste -sd '&' | sed 's/&/ \&\& /g')
[ "$ran" = "$advice" ] ||
  fail "it advised \"$advice\" but runs \"$ran\""
case " $advice " in
  *" --no-install-recommends "*) ;;
  *) fail "the advice installs recommended packages too: $advice" ;;
esac

# --build-only: the missing ones of cmake, g++ and make alone.
rm -f "$asked"
export absent="cmake make libgtest-dev zip"
sh "$script" --build-only >/dev/null 2>&1 || fail "--build-only failed"
[ "$(tail -n 1 "$asked")" = "apt-get install -y --no-install-recommends cmake make" ] ||
  fail "--build-only asked for: $(tail -n 1 "$asked")"

[ "$failures" -eq 0 ] || exit 1
echo "the advice is the command that runs as root: $advice"
