#!/bin/sh
# The wine server of the tests under wine: one for the whole test run, so
# that no test starts as a server that its last client left is ending.
#
#   wine_server.sh start WINESERVER WINE64 PREFIX PROGRAM
#       makes the prefix where there is none, starts a persistent server
#       for it and has wine run PROGRAM --version through that server;
#       fails with wine's own words where either cannot be done
#   wine_server.sh stop WINESERVER PREFIX
#       ends that server and the wine processes it serves
#
# wine's output goes to PREFIX.log, not to the test's: the server and the
# wine services that the first run starts outlive the command, and would
# hold the test's output open until the end of the run.
set -u
export WINEDEBUG=-all
wineserver=$2
case $1 in
start)
  wine=$3 program=$5
  export WINEPREFIX="$4"
  log="$4.log"
  : >"$log"
  mkdir -p "$WINEPREFIX" || exit 1
  # A server left by a test run that was cut short goes first.
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
  if ! "$wineserver" -p >>"$log" 2>&1 </dev/null; then
    echo "wineserver -p cannot start a server for $WINEPREFIX:"
    cat "$log"
    exit 1
  fi
  "$wine" "$program" --version >>"$log" 2>&1 </dev/null
  status=$?
  if [ $status -ne 0 ] || ! grep -q '^QUENDIX version' "$log"; then
    echo "wine cannot run $program in $WINEPREFIX (status $status):"
    cat "$log"
    "$wineserver" -k >/dev/null 2>&1
    exit 1
  fi
  ;;
stop)
  export WINEPREFIX="$3"
  "$wineserver" -k >/dev/null 2>&1
  "$wineserver" -w >/dev/null 2>&1
  exit 0
  ;;
*)
  exit 2
  ;;
esac
