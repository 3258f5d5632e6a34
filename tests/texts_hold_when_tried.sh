#!/bin/sh
# What the shipped texts say that running the program can check:
# - every plain text that ships keeps to lines of 79 characters at most;
# - the manual's example shows, as groff and mandoc render it, as many
#   empty lines after the banner as the program prints, and as many as
#   the sentence before the example says;
# - an answer holds the number of bytes that the manual, README.md and the
#   Linux READMEs give, counted in bytes of UTF-8: that many bytes of
#   two-byte letters are taken, two more are refused with F6407, and so
#   are the 20 accented letters of the manual's example.
#   texts_hold_when_tried.sh <quendix> <groff> <mandoc> <manual page>
#     <README.md> <plain text>...
set -eu
quendix=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
groff=$2 mandoc=$3 page=$4 readme_md=$5
shift 5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

for text in "$@"; do
  tr -d '\r' <"$text" | awk -v text="$text" '
    length > 79 { printf "FAILED: %s:%d has %d characters: %s\n", text, NR, length, $0; bad = 1 }
    END { exit bad }' || failures=$((failures + 1))
done

# The program's empty lines between the banner and the first prompt.
printf 'NOSUCH.DAT\nsimplex\n' | "$quendix" 2>/dev/null | tr -d '\r' >"$work/run.txt" || true
empty_lines() {  # the empty lines between the banner's last line and the first prompt
  sed -n '/Convert SpitFire user file/,/I expect something as/p' "$1" |
    sed '1d;$d' | grep -c '^ *$' || true
}
printed=$(empty_lines "$work/run.txt")
[ "$printed" -ge 1 ] || fail "the program printed no empty line after its banner"
"$groff" -man -Tascii -P-cbou "$page" 2>/dev/null >"$work/groff.txt"
"$mandoc" -Tascii "$page" | sed "s/.\x08//g" >"$work/mandoc.txt"
for renderer in groff mandoc; do
  sed -n '/^EXAMPLES/,$p' "$work/$renderer.txt" >"$work/$renderer-examples.txt"
  shown=$(empty_lines "$work/$renderer-examples.txt")
  [ "$shown" -eq "$printed" ] ||
    fail "$renderer shows $shown empty lines after the example's banner; the program prints $printed"
done
said=$(tr '\n' ' ' <"$work/groff-examples.txt" | tr -s ' ' |
       sed -n 's/.*the screen shows \([a-z]*\) empty lines there.*/\1/p')
case $said:$printed in
  one:1 | two:2 | three:3) ;;
  *) fail "the example says \"the screen shows ${said:-?} empty lines there\"; the program prints $printed" ;;
esac

# The length of an answer, in each text that gives it.
bytes=$(tr '\n' ' ' <"$work/groff.txt" | tr -s ' ' |
        sed -n 's/.*Each answer holds at most \([0-9]*\) bytes\..*/\1/p')
[ -n "$bytes" ] || { fail "the manual does not say \"Each answer holds at most N bytes.\""; bytes=32; }
for text in "$readme_md" "$@"; do
  case $text in *.TXT) continue ;; esac  # DOS's letters are a byte each
  tr '\n' ' ' <"$text" | tr -s ' ' | grep -q "answer [a-z]* at most $bytes bytes" ||
    fail "$text does not say that an answer holds at most $bytes bytes"
done
letters() {  # <count>: that many two-byte letters (e with an acute accent)
  i=0
  while [ "$i" -lt "$1" ]; do printf '\303\251'; i=$((i + 1)); done
}
answer_status() {  # <directory answer>: what the run says of it
  mkdir -p "$work/board"
  cp "$work/sfusers" "$work/board/SFUSERS.DAT"
  out=$(cd "$work/board" && printf 'SFUSERS.DAT\n%s\n' "$1" | "$quendix" 2>&1 | tr -d '\r') || true
  case $out in
    *F6407*) echo refused ;;
    *"Creating SIMPLEX"*) echo taken ;;
    *) echo "neither: $out" ;;
  esac
}
head -c 315 /dev/zero >"$work/sfusers"
half=$((bytes / 2))
name=$(letters "$half")
mkdir -p "$work/board/$name"
[ "$(answer_status "$name")" = taken ] ||
  fail "an answer of $bytes bytes ($half two-byte letters) is not taken: $(answer_status "$name")"
longer=$(letters $((half + 1)))
[ "$(answer_status "$longer")" = refused ] ||
  fail "an answer of $((bytes + 2)) bytes is not refused with F6407"
twenty=$(letters 20)
if tr '\n' ' ' <"$work/groff.txt" | tr -s ' ' |
   grep -q "20 accented letters are 40 bytes"; then
  [ "$(answer_status "$twenty")" = refused ] ||
    fail "20 accented letters are not refused with F6407"
fi

[ "$failures" -eq 0 ] || exit 1
echo "line widths, the example's $printed empty lines and the answers' $bytes bytes hold"
