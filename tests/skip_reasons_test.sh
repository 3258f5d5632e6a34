#!/bin/sh
# skip_reasons.sh over a log of four tests, as ctest writes it: one that
# skipped with "SKIPPED:" and the skip status, a GoogleTest case skipped
# by GTEST_SKIP() with a reason of two lines, one that failed after
# printing a skip's words, and one that passed. Only the two skipped are
# named, each with its whole reason, and only those of the run going on.
#   skip_reasons_test.sh <skip_reasons.sh>
set -eu
rm -rf skip-log && mkdir -p skip-log/Testing/Temporary
cat >skip-log/Testing/Temporary/LastTest.log <<'LOG'
Start testing: Dec 25 15:04 UTC
----------------------------------------------------------
1/4 Testing: dos_tests_skipped
1/4 Test: dos_tests_skipped
Command: "/usr/bin/sh" "-c" "exit 77"
Output:
----------------------------------------------------------
SKIPPED: the tests of QUENDIX.COM under DOSBox (they need dosbox)
<end of output>
Test time =   0.00 sec
----------------------------------------------------------
Test Passed.
"dos_tests_skipped" end time: Dec 25 15:04 UTC
----------------------------------------------------------

2/4 Testing: Storage.Full
2/4 Test: Storage.Full
Output:
----------------------------------------------------------
[ RUN      ] Storage.Full
/src/tests/end_to_end_test.cc:443: Skipped
no tmpfs of our own:
mount: permission denied; [uid 1000]

[  SKIPPED ] Storage.Full (0 ms)
<end of output>
Test time =   0.00 sec
----------------------------------------------------------
Test Pass Reason:
Skip regular expression found in output. Regex=[\[  SKIPPED \]]
"Storage.Full" end time: Dec 25 15:04 UTC
----------------------------------------------------------

3/4 Testing: Broken.One
3/4 Test: Broken.One
Output:
----------------------------------------------------------
SKIPPED: words, then a failure
<end of output>
Test time =   0.00 sec
----------------------------------------------------------
Test Failed.
"Broken.One" end time: Dec 25 15:04 UTC
----------------------------------------------------------

4/4 Testing: Plain.Passes
4/4 Test: Plain.Passes
Output:
----------------------------------------------------------
[       OK ] Plain.Passes (0 ms)
<end of output>
Test time =   0.00 sec
----------------------------------------------------------
Test Passed.
"Plain.Passes" end time: Dec 25 15:04 UTC
----------------------------------------------------------
LOG
sh "$1" skip-log >got
cat >expected <<'OUT'

Why tests were skipped:
  dos_tests_skipped: the tests of QUENDIX.COM under DOSBox (they need dosbox)
  Storage.Full: no tmpfs of our own: mount: permission denied; [uid 1000]
OUT
diff expected got
# While ctest runs, when it runs the script, the log of this run is
# LastTest.log.tmp, and LastTest.log that of the run before.
logs=skip-log/Testing/Temporary
mv $logs/LastTest.log $logs/LastTest.log.tmp
printf '%s\n' '1/1 Test: old_run' Output: 'SKIPPED: long ago' '<end of output>' \
  '"old_run" end time: Dec 24 10:00 UTC' >$logs/LastTest.log
sh "$1" skip-log >got
diff expected got
# No log: nothing said.
rm $logs/LastTest.log $logs/LastTest.log.tmp
test -z "$(sh "$1" skip-log)"
