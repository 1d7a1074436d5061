#!/bin/sh
# How long a device event takes from the device library's call to a patch in Pure Data: a
# thread calls the simulated library's event COUNT times, INTERVAL_MS apart, for a
# [KelvaneVoltageInput] whose events reach [latency_probe] (latency_probe.cpp). Prints the
# median, 99th percentile and largest time; fails only when an event is lost or out of order
# (times are reported, never asserted). PD_FLAGS may set Pure Data's scheduler (-sleepgrain,
# -audiobuf, ...).
#   latency.sh PD PD_FLAGS... -- KELVANE_DIR TEST_DIR COUNT INTERVAL_MS
set -u
here=$(dirname "$0")
# shellcheck source=preamble.sh
. "$here/preamble.sh"
folder=$1 tests=$2 count=$3 interval=$4
total=$(awk -v c="$count" -v i="$interval" 'BEGIN { printf "%d", c * i + 1000 }')
cat >"$work/latency.pd" <<PATCH
#N canvas 40 40 600 400 12;
#X obj 20 10 kvsim;
#X obj 20 40 KelvaneVoltageInput;
#X obj 20 70 route attach voltageChange;
#X msg 20 100 start;
#X obj 200 100 latency_probe $count $interval;
#X obj 300 10 loadbang;
#X msg 300 40 attach 1;
#X obj 400 40 delay 100;
#X msg 400 70 start 1;
#X obj 400 100 delay $total;
#X obj 400 130 t b b;
#X msg 400 160 report;
#X msg 400 190 \\; pd quit;
#X connect 1 0 2 0;
#X connect 2 0 3 0;
#X connect 3 0 1 0;
#X connect 2 1 4 0;
#X connect 5 0 6 0;
#X connect 6 0 0 0;
#X connect 5 0 7 0;
#X connect 7 0 8 0;
#X connect 8 0 4 0;
#X connect 7 0 9 0;
#X connect 9 0 10 0;
#X connect 10 1 11 0;
#X connect 11 0 4 0;
#X connect 10 0 12 0;
PATCH
echo "line ^latency: $count of $count arrived, in order: yes, 0 refused\$" >"$work/expect"
# shellcheck disable=SC2086
"$here/run_test.sh" "$pd" $flags -- "$folder" "$tests" "$work/latency.pd" "$work/expect" "$work/console" || status=1
[ -f "$work/console" ] && grep "^latency: " "$work/console"
exit $status
