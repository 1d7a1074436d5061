#!/bin/sh
# The attack table (tests/passwords/attacks.txt) in Pure Data: for each password, one patch
# sends every row Pure Data can send to [KelvaneNet]: from message boxes its loadbang bangs,
# through [s kv-net] to [r kv-net], and from boxes the attach event of a [KelvaneDigitalInput]
# bangs (on the device library's thread). The whole console of each run is its output.
#   password_attacks.sh PD PD_FLAGS... -- KELVANE_DIR TABLE
set -u
here=$(dirname "$0")
# shellcheck source=preamble.sh
. "$here/preamble.sh"
# shellcheck source=../passwords/table.sh
. "$here/../passwords/table.sh"
folder=$1 table=$2
rows "$table" pd >"$work/rows"
cut -d'|' -f4 "$work/rows" >"$work/expected"
[ "$(wc -l <"$work/rows")" -ge 5 ] || { echo "FAIL: too few rows for Pure Data in $table"; exit 1; }

# Objects: 0 loadbang, 1 its trigger (one outlet a box row, then the end timer), 2 [kvsim live],
# 3 [KelvaneNet], 4 [r kv-net], 5 its [KelvaneNet], 6 [KelvaneDigitalInput channel=0],
# 7 [route attach], 8 the trigger of the event rows, 9 [delay 1500], 10 the quit message; then
# per row its message box, and for a send row its [s kv-net].
patch() {  # password, patch file
  while IFS='|' read -r _ how message _; do
    printf '%s|%s\n' "$how" "$(with_password "$message" "$1")"
  done <"$work/rows" | awk -F'|' '
    { how[NR] = $1; text[NR] = $2; if ($1 == "event") events++; else boxes++ }
    END {
      print "#N canvas 0 0 900 700 12;"
      printf "#X obj 10 10 loadbang;\n#X obj 10 40 t b"
      for (i = 0; i < boxes; i++) printf " b"
      print ";\n#X obj 10 70 kvsim live;\n#X obj 10 100 KelvaneNet;\n#X obj 10 130 r kv-net;\n#X obj 10 160 KelvaneNet;"
      print "#X obj 300 10 KelvaneDigitalInput channel=0;\n#X obj 300 40 route attach;"
      printf "#X obj 300 70 t b"
      for (i = 1; i < events; i++) printf " b"
      print ";\n#X obj 10 190 delay 1500;\n#X msg 10 220 \\; pd quit;"
      print "#X connect 0 0 1 0;\n#X connect 1 0 9 0;\n#X connect 4 0 5 0;\n#X connect 6 0 7 0;\n#X connect 7 0 8 0;\n#X connect 9 0 10 0;"
      n = 11; b = 0; e = 0
      for (r = 1; r <= NR; r++) {
        printf "#X msg 10 %d %s;\n", 260 + 30 * r, text[r]
        if (how[r] == "event") printf "#X connect 8 %d %d 0;\n", e++, n
        else printf "#X connect 1 %d %d 0;\n", ++b, n
        if (how[r] == "send") { printf "#X obj 600 %d s kv-net;\n#X connect %d 0 %d 0;\n", 260 + 30 * r, n, n + 1; n += 2 }
        else { printf "#X connect %d 0 3 0;\n", n; n++ }
      }
    }' >"$2"
}

play() {  # password, output file
  patch "$1" "${2%.out}.pd"
  # shellcheck disable=SC2086
  timeout -k 5 60 "$pd" -nogui -noaudio -nomidi -stderr $flags -path "$folder" -open "${2%.out}.pd" >"$2" 2>&1
  echo "exit status $?" >>"$2"
}
# Each run is mostly its delay: several run at once.
plays_at_once=6

more_checks() {
  grep -qi "AddressSanitizer\|ThreadSanitizer\|runtime error" "$1"/*.out && fail "a sanitizer reported"
}
run_attacks "$table" "$work" "Pure Data's console never depends" unordered
exit $status
