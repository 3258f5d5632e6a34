#!/bin/sh
# Says why each test of the last ctest run was skipped, from the output
# that ctest keeps in <build>/Testing/Temporary/LastTest.log (while it
# runs, and so when it runs this, in LastTest.log.tmp): a test that
# printed "SKIPPED: <reason>" (and ended with the skip status), or a
# GoogleTest case that GTEST_SKIP() skipped, whose reason follows its
# line "<file>:<line>: Skipped". ctest runs this after the tests
# (CTEST_CUSTOM_POST_TEST), so that the test command shows the reasons
# as well as the names. Prints nothing when no test was skipped.
#   skip_reasons.sh <build directory>
log=$1/Testing/Temporary/LastTest.log
if [ -f "$log.tmp" ]; then log=$log.tmp; fi
[ -f "$log" ] || exit 0
awk '
  /^[0-9]+\/[0-9]+ Test: / { name = $0; sub(/^[0-9]+\/[0-9]+ Test: /, "", name) }
  /^Output:$/ { out = 1; reason = ""; taking = 0; failed = 0; next }
  /^<end of output>$/ { out = 0; next }
  out && /^SKIPPED: / { r = $0; sub(/^SKIPPED: /, "", r); add(r); next }
  out && /: Skipped$/ { taking = 1; next }
  out && taking && (/^$/ || /^\[  SKIPPED \]/) { taking = 0; next }
  out && taking { add($0); next }
  /^Test Failed/ { failed = 1 }
  /^".*" end time: / && reason != "" && !failed {
    if (!count++) print "\nWhy tests were skipped:"
    print "  " name ": " reason
  }
  function add(text) { reason = reason == "" ? text : reason " " text }
' "$log"
