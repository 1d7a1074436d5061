#!/bin/sh
# The attack table (attacks.txt) in the headless host: for each password, one script sends every
# row's message to a [KelvaneNet] with every device call traced, then lists the servers.
#   host_attacks.sh HOST TABLE
set -u
here=$(dirname "$0")
# shellcheck source=table.sh
. "$here/table.sh"
host=$1 table=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
rows "$table" host >"$work/rows"
cut -d'|' -f4 "$work/rows" >"$work/expected"
[ "$(wc -l <"$work/rows")" -ge 5 ] || { echo "FAIL: too few rows for the host in $table"; exit 1; }

play() {  # password, output file
  {
    printf 'create net KelvaneNet\ntrace on\n'
    while IFS="|" read -r name _ message _; do
      printf 'echo -- %s\n' "$name"
      # %b: the table writes a NUL as \000.
      printf 'send net %b\n' "$(with_password "$message" "$1")"
    done <"$work/rows"
    printf 'servers\nfree net\n'
  } >"$work/script"
  "$host" "$work/script" >"$2" 2>&1
  echo "exit status $?" >>"$2"
}

run_attacks "$table" "$work" "the host's output never depends"
exit $status
