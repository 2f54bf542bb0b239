#!/usr/bin/env bash
# Runs one test program of the sanitizer build, as CTest's command. LeakSanitizer's scan at exit
# can die by itself ("Tracer caught signal 11", "LeakSanitizer has encountered a fatal error")
# after every case has passed, without reporting any leak. That failure, and only that one, runs
# the program once more, and the output says so; any other failure stands as it is.
# Usage: rerun-on-leak-checker-fault.sh PROGRAM [ARGUMENT...]
set -u
log=$(mktemp)
trap 'rm -f "$log"' EXIT
"$@" >"$log" 2>&1
status=$?
cat "$log"
checker_fault() {
  grep -q "LeakSanitizer has encountered a fatal error" "$log" &&
    grep -q '^\[  PASSED  \]' "$log" &&
    ! grep -q -e '^\[  FAILED  \]' -e 'ERROR: AddressSanitizer' -e 'ERROR: LeakSanitizer' -e 'runtime error' "$log"
}
if [ "$status" -ne 0 ] && checker_fault; then
  echo "rerun-on-leak-checker-fault: every case passed and the leak checker itself failed at exit;" \
    "running the program once more"
  exec "$@"
fi
exit "$status"
