#!/bin/sh
# Runs the table of bad inputs (tests/host_core/bad_inputs.txt) in Pure Data: a patch made from
# the table sends each row's message to a box of its class, a marker line before each, and the
# host's lines between two markers ("error: " and "warning: " lines other than a device's
# refusal) must be the row's lines, in order, as the headless host's unit test wants them too.
#   bad_inputs.sh PD PD_FLAGS... -- KELVANE_DIR TABLE
set -u
# shellcheck source=preamble.sh
. "$(dirname "$0")/preamble.sh"
folder=$1 table=$2
# The rows without comments, blank lines and the blanks around each column.
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|[[:space:]]*/|/g' -e 's/[[:space:]]*$//' "$table" >"$work/rows"
rows=$(wc -l <"$work/rows")
[ "$rows" -ge 10 ] || { echo "FAIL: $table has $rows rows"; exit 1; }

# Objects: 0 loadbang, 1 the trigger (its outlets fire right to left: for row K, counted from 0,
# the marker from outlet 2*(rows-K)+1 and the message from 2*(rows-K); the end marker from 1, quit
# from 0), 2 [print mark], 3 the quit message, 4 the end marker; then per row a marker message,
# the message and its box, with [expr sqrt(-1)] before a message that sends NaN.
awk -F'|' -v rows="$rows" '
  BEGIN {
    print "#N canvas 0 0 900 700 12;"
    printf "#X obj 10 10 loadbang;\n#X obj 10 40 t"
    for (i = 0; i < 2 * rows + 2; i++) printf " b"
    print ";\n#X obj 10 70 print mark;\n#X msg 10 100 \\; pd quit;\n#X msg 100 100 row end;"
    print "#X connect 0 0 1 0;\n#X connect 1 0 3 0;\n#X connect 1 1 4 0;\n#X connect 4 0 2 0;"
    n = 5
  }
  {
    k = NR - 1
    y = 140 + 30 * k
    printf "#X msg 10 %d row %d;\n#X connect 1 %d %d 0;\n#X connect %d 0 2 0;\n", y, k, 2 * (rows - k) + 1, n, n
    message = $2
    nan = sub(/(^| )nan( |$)/, " \\$1 ", message)
    gsub(/^ +| +$/, "", message)
    printf "#X msg 150 %d %s;\n#X obj 450 %d %s;\n#X connect %d 0 %d 0;\n", y, message, y, $1, n + 1, n + 2
    if (nan) {
      printf "#X obj 100 %d expr sqrt(-1);\n#X connect 1 %d %d 0;\n#X connect %d 0 %d 0;\n", y, 2 * (rows - k), n + 3, n + 3, n + 1
      n += 4
    } else {
      printf "#X connect 1 %d %d 0;\n", 2 * (rows - k), n + 1
      n += 3
    }
  }' "$work/rows" >"$work/bad_inputs.pd"

# shellcheck disable=SC2086
timeout -k 5 60 "$pd" -nogui -noaudio -nomidi -stderr $flags -path "$folder" -open "$work/bad_inputs.pd" \
  >"$work/log" 2>&1
rc=$?
[ $rc -eq 0 ] || fail "pd exited with $rc"
grep -q "^mark: row end$" "$work/log" || fail "the patch did not run to its end"
grep -qi "AddressSanitizer\|ThreadSanitizer\|runtime error" "$work/log" && fail "a sanitizer reported"

# Pure Data's long is 64 bits wide.
awk -F'|' -v long_max=9223372036854775807 -v long_min=-9223372036854775808 '
  FNR == NR {
    expected[NR - 1] = ""
    for (i = 3; i <= NF; i++) {
      line = $i
      gsub(/LONG_MAX/, long_max, line); gsub(/LONG_MIN/, long_min, line)
      expected[NR - 1] = expected[NR - 1] line "\n"
    }
    message[NR - 1] = $1 " | " $2
    rows = NR
    next
  }
  /^mark: row / { row = substr($0, 11); next }
  /^(error|warning): / && !/ failed: \(0x[0-9a-f]*\) / {
    if (row == "") row = "before"
    said[row] = said[row] $0 "\n"
  }
  END {
    status = 0
    if (said["before"] != "") { printf "FAIL: lines before the first row:\n%s", said["before"]; status = 1 }
    for (k = 0; k < rows; k++)
      if (said[k] != expected[k]) {
        printf "FAIL: %s\n  expected:\n%s  said:\n%s", message[k], expected[k], said[k]
        status = 1
      }
    if (said["end"] != "") { printf "FAIL: lines after the last row:\n%s", said["end"]; status = 1 }
    exit status
  }' "$work/rows" "$work/log" || status=1
if [ $status -ne 0 ]; then
  echo "---- console (last 200 lines)"
  tail -n 200 "$work/log"
fi
[ $status -eq 0 ] && echo "$rows bad inputs: Pure Data's lines are the table's"
exit $status
