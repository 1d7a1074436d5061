#!/bin/sh
# kelvane-host refuses bad scripts with the script's line and a non-zero status, and a changed
# transcript fails its check with a readable difference.
set -u
host=$1
here=$(dirname "$0")
scenarios=$here/../scenarios
failures=0
passed=0

expect_refusal() {  # script, expected text on standard error
  output=$("$host" "$1" 2>&1 >/dev/null)
  status=$?
  if [ $status -ne 0 ] && printf '%s' "$output" | grep -qF "$2"; then
    passed=$((passed + 1))
  else
    echo "FAIL $1: status $status, stderr: $output (wanted: $2)"
    failures=$((failures + 1))
  fi
}

expect_refusal "$here/unknown_command.scn" "unknown_command.scn:3: unknown command \"frobnicate\""
expect_refusal "$here/unknown_object.scn" "unknown_object.scn:3: unknown object \"dj\""
expect_refusal "$here/malformed_number.scn" "malformed_number.scn:2: malformed error code: 0x1g"
expect_refusal "$here/unsigned_count.scn" "unsigned_count.scn:4: not an unsigned integer: -1"
expect_refusal "$here/no_such_script.scn" "no_such_script.scn: cannot open the script"
expect_refusal "$here/waitfor_timeout.scn" "waitfor_timeout.scn:2: timeout out of range (0 to 2147483647 ms): 2147483648"
expect_refusal "$here" "is a folder, not a script"

# A folder among the scenarios of a check fails it.
output=$("$host" --check "$here" 2>&1)
status=$?
if [ $status -ne 0 ] && printf '%s\n' "$output" | grep -qF "cannot open the scenario"; then
  passed=$((passed + 1))
else
  echo "FAIL folder as a scenario: status $status, output:"; printf '%s\n' "$output"
  failures=$((failures + 1))
fi

# Typed commands go on after a bad line, and the run still ends non-zero.
output=$(printf 'create di KelvaneDigitalInput\nbogus\nsend di getLibraryVersion\n' | "$host" 2>&1)
status=$?
if [ $status -ne 0 ] && printf '%s\n' "$output" | grep -qF '<stdin>:2: unknown command "bogus"' &&
   printf '%s\n' "$output" | grep -qF 'di[0]: libraryVersion'; then
  passed=$((passed + 1))
else
  echo "FAIL typed commands: status $status, output:"; printf '%s\n' "$output"
  failures=$((failures + 1))
fi

# One character changed in an expected transcript: the check fails and shows both lines.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$scenarios/digital_input_events.scn" "$work/"
sed 's/stateChange 0/stateChange 9/' "$scenarios/digital_input_events.expected" > "$work/digital_input_events.expected"
output=$("$host" --check "$work/digital_input_events.scn")
status=$?
if [ $status -ne 0 ] && printf '%s\n' "$output" | grep -qx -- '- di\[0\]: stateChange 9' &&
   printf '%s\n' "$output" | grep -qx -- '+ di\[0\]: stateChange 0'; then
  passed=$((passed + 1))
else
  echo "FAIL edited transcript: status $status, output:"; printf '%s\n' "$output"
  failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ $failures -eq 0 ]
