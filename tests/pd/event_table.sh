#!/bin/sh
# One cell of the table of event kinds (event_table.txt) in real Pure Data: a patch whose
# [qlist] attaches and starts the object, makes the event happen on a thread of [kvsim]'s and
# then, in the same logical instant (before the scheduler can send what was queued):
#   started         nothing: the event arrives once
#   stopped         "stop"; later "start" and the event once more: a data event queued before
#                   the stop never arrives, attach, detach and error events always do
#   freed           frees the object: nothing it queued arrives, nothing touches its record
#   freed_by_event  the event comes after another object's attach, which frees this object
#                   while its clock is set already: nothing it queued arrives
#   overflow        a burst of 2000 data events first: the queue keeps what it holds, one line
#                   counts the rest, and attach, detach and error events still arrive, after
#                   the data events
# The patch counts the events of the row's selector that reach it ("count: N").
#   event_table.sh PD PD_FLAGS... -- KELVANE_DIR TEST_DIR TABLE KIND CONDITION
set -u
here=$(dirname "$0")
# shellcheck source=preamble.sh
. "$here/preamble.sh"
folder=$1 tests=$2 table=$3 kind=$4 condition=$5
row=$(grep "^$kind |" "$table") || { echo "no row $kind in $table"; exit 1; }
field() { echo "$row" | awk -F ' [|] ' -v n="$1" '{ print $n }'; }
object=$(field 2) outlets=$(field 3) fire=$(field 4) selector=$(field 5) line=$(field 6) burst=$(field 7)
case $fire in event*) data=1 ;; *) data=0 ;; esac
burst_count=2000

# [qlist] lines as a message box gives them: "add [DELAY] RECEIVER MESSAGE", joined by commas.
fire_steps=$(echo "$fire" | awk -F ', ' '{ for (i = 1; i <= NF; i++) printf "%sadd kv %s", (i > 1 ? " \\, " : ""), $i }')
steps="add kv attach 1 \\, add obj start \\, add 50 reset 0"
expected_count=1
case $condition in
  started) steps="$steps \\, $fire_steps" ;;
  stopped)
    steps="$steps \\, $fire_steps \\, add obj stop \\, add 100 obj start \\, $fire_steps"
    [ $data -eq 1 ] || expected_count=2 ;;
  freed) steps="$steps \\, $fire_steps \\, add pd-box clear"; expected_count=0 ;;
  freed_by_event) steps="$steps \\, add kv attach 2 \\, $fire_steps"; expected_count=0 ;;
  overflow)
    steps="$steps \\, add kv burst $burst_count 1 $burst"
    if [ $data -eq 1 ]; then
      expected_count="[1-9][0-9]*"
    else
      steps="$steps \\, $fire_steps"
    fi ;;
  *) echo "no condition $condition"; exit 1 ;;
esac
steps="$steps \\, add 200 done bang"

second_outlet=""
[ "$outlets" = 2 ] && second_outlet="#X connect 1 1 2 0;
#X connect 1 1 3 0;"
# The object that frees the one under test from its attach event (channel 2).
trigger=""
[ "$condition" = freed_by_event ] && trigger="#X obj 20 330 KelvaneVoltageInput;
#X obj 20 360 route attach;
#X msg 20 390 \\; pd-box clear;
#X connect 21 0 22 0;
#X connect 22 0 23 0;"
cat >"$work/$kind-$condition.pd" <<PATCH
#N canvas 40 40 800 500 12;
#N canvas 0 0 450 300 box 0;
#X obj 10 10 r obj;
#X obj 10 40 $object;
#X obj 10 100 print out;
#X obj 150 100 s events;
#X connect 0 0 1 0;
#X connect 1 0 2 0;
#X connect 1 0 3 0;
$second_outlet
#X restore 20 10 pd box;
#X obj 20 40 kvsim;
#X obj 20 70 r kv;
#X obj 200 10 loadbang;
#X msg 200 40 clear \\, $steps \\, bang;
#X obj 200 70 qlist;
#X obj 20 130 r events;
#X obj 20 160 route $selector;
#X obj 20 190 t b;
#X obj 20 220 f;
#X obj 60 220 + 1;
#X obj 120 190 r reset;
#X obj 20 250 f;
#X obj 300 130 r done;
#X obj 300 160 t b b b;
#X obj 20 280 print count;
#X obj 350 190 print done;
#X msg 300 220 \\; pd quit;
#X obj 500 10 loadbang;
#X obj 500 40 delay 20000;
#X obj 500 70 print timeout;
$trigger
#X connect 2 0 1 0;
#X connect 3 0 4 0;
#X connect 4 0 5 0;
#X connect 6 0 7 0;
#X connect 7 0 8 0;
#X connect 8 0 9 0;
#X connect 9 0 10 0;
#X connect 10 0 9 1;
#X connect 10 0 12 1;
#X connect 11 0 9 1;
#X connect 11 0 12 1;
#X connect 13 0 14 0;
#X connect 14 2 12 0;
#X connect 12 0 15 0;
#X connect 14 1 16 0;
#X connect 14 0 17 0;
#X connect 18 0 19 0;
#X connect 19 0 20 0;
#X connect 19 0 17 0;
PATCH

{
  echo "line ^count: $expected_count\$"
  [ "$expected_count" = 0 ] || echo "line ^out: $line\$"
  [ "$condition" = overflow ] && echo "error events dropped: the host's scheduler fell behind the device\$"
  echo "line ^done: bang\$"
} >"$work/expect"
# shellcheck disable=SC2086
"$here/run_test.sh" "$pd" $flags -- "$folder" "$tests" "$work/$kind-$condition.pd" "$work/expect" "$work/console" || status=1
[ -f "$work/console" ] || exit 1

if [ "$condition" = overflow ]; then
  dropped_lines=$(grep -c "^error: .* events dropped" "$work/console")
  [ "$dropped_lines" -eq 1 ] || fail "$dropped_lines lines say events were dropped, not one"
  dropped=$(sed -n 's/^error: .*: \([0-9]*\) events dropped.*/\1/p' "$work/console" | head -n 1)
  if [ $data -eq 1 ]; then
    # Every event of the burst either arrived or was counted as dropped.
    count=$(sed -n 's/^count: //p' "$work/console")
    [ "$((count + dropped))" -eq $burst_count ] ||
      fail "$count events arrived and $dropped were dropped, of $burst_count"
  else
    # The attach, detach or error event came after every data event the queue held.
    burst_selector=${burst%% *}
    last_data=$(grep -n "^out: $burst_selector " "$work/console" | tail -n 1 | cut -d: -f1)
    last_event=$(grep -n "^out: $line\$" "$work/console" | tail -n 1 | cut -d: -f1)
    if [ -z "$last_data" ] || [ -z "$last_event" ] || [ "$last_event" -le "$last_data" ]; then
      fail "the $kind event did not come after the data events"
    fi
  fi
fi
exit $status
