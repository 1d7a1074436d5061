#!/bin/sh
# Writes the patch of one row of cross_class.txt and runs it with run_test.sh.
#   cross_class.sh PD PD_FLAGS... -- KELVANE_DIR TEST_DIR TABLE NAME
set -u
here=$(dirname "$0")
# shellcheck source=preamble.sh
. "$here/preamble.sh"
folder=$1 tests=$2 table=$3 name=$4
row=$(grep "^$name |" "$table") || { echo "no row $name in $table"; exit 1; }
field() { echo "$row" | awk -F ' [|] ' -v n="$1" '{ print $n }'; }
other=$(field 2) first=$(field 3) later=$(field 4) expected=$(field 5)
cat >"$work/$name.pd" <<PATCH
#N canvas 40 40 700 500 12;
#X obj 20 10 kvsim live;
#X obj 20 40 KelvaneVoltageInput channel=0;
#X obj 20 70 route attach voltageChange;
#X msg 20 100 start;
#X obj 200 100 spigot 1;
#X obj 200 130 t b b b;
#X msg 300 160 0;
#X msg 200 190 $first;
#X obj 400 10 r other;
#X obj 400 40 $other;
#X obj 400 70 print other;
#X obj 200 220 delay 1000;
#X msg 200 250 $later;
#X obj 200 280 delay 500;
#X obj 200 310 t b b b;
#X msg 300 340 live 0;
#X obj 250 370 print done;
#X msg 200 400 \; pd quit;
#X obj 450 300 loadbang;
#X obj 450 330 delay 20000;
#X obj 450 360 print timeout;
#N canvas 0 0 450 350 box 0;
#X restore 450 400 pd box;
#X connect 1 0 2 0;
#X connect 2 0 3 0;
#X connect 3 0 1 0;
#X connect 2 1 4 0;
#X connect 4 0 5 0;
#X connect 5 2 6 0;
#X connect 6 0 4 1;
#X connect 5 1 7 0;
#X connect 5 0 11 0;
#X connect 8 0 9 0;
#X connect 9 0 10 0;
#X connect 11 0 12 0;
#X connect 11 0 13 0;
#X connect 13 0 14 0;
#X connect 14 2 15 0;
#X connect 15 0 0 0;
#X connect 14 1 16 0;
#X connect 14 0 17 0;
#X connect 18 0 19 0;
#X connect 19 0 20 0;
#X connect 19 0 15 0;
#X connect 19 0 17 0;
PATCH
printf '%s\nline ^done: bang$\n' "$expected" >"$work/$name.expect"
# shellcheck disable=SC2086
"$here/run_test.sh" "$pd" $flags -- "$folder" "$tests" "$work/$name.pd" "$work/$name.expect"
