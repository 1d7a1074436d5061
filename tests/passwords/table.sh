# shellcheck shell=sh disable=SC2034  # sourced: `status` and `play` are the calling script's
# Reads tests/passwords/attacks.txt for the attack scripts: `passwords TABLE` writes its passwords,
# one a line; `rows TABLE HOST` its rows that HOST can send, "NAME|HOW|MESSAGE|EXPECTED" a line.
# `with_password TEXT PASSWORD` writes TEXT with each PASSWORD placeholder replaced, taken
# literally (a password may hold any character).
passwords() {
  sed -n 's/^password //p' "$1"
}
rows() {
  sed -e '/^#/d' -e '/^password /d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|[[:space:]]*/|/g' -e 's/[[:space:]]*$//' "$1" |
    awk -F'|' -v host="$2" '$2 == "all" || index("," $2 ",", "," host ",") { print $1 "|" $3 "|" $4 "|" $5 }'
}
with_password() {
  PASSWORD=$2 awk '{
    out = ""; rest = $0
    while ((i = index(rest, "PASSWORD")) > 0) { out = out substr(rest, 1, i - 1) ENVIRON["PASSWORD"]; rest = substr(rest, i + 8) }
    print out rest
  }' <<TEXT
$1
TEXT
}
# The control password, in no row's text and in no line a host writes.
control=Ctl-pw-8Hq3Wz

# check_outputs DIR [unordered]: DIR holds control.out and one N.out per password (N.password
# beside it), and expected (one regular expression a line). Every output must be the control's
# (with "unordered", the same lines in any order: where devices attach on threads of their own,
# the order of what their events set off is not fixed); the control password must show nowhere,
# and every expected line must show. Sets `status` to 1 on a fault.
check_outputs() {
  if [ "${2:-}" = unordered ]; then
    for out in "$1"/*.out; do sort "$out" >"$out.sorted" && mv "$out.sorted" "$out"; done
  fi
  grep -qF -- "$control" "$1/control.out" && { echo "FAIL: the control password shows:"; grep -nF -- "$control" "$1/control.out"; status=1; }
  while IFS= read -r expected; do
    grep -qE -- "$expected" "$1/control.out" || { echo "FAIL: no line matches: $expected"; status=1; }
  done <"$1/expected"
  for out in "$1"/[0-9]*.out; do
    password=$(cat "${out%.out}.password")
    if ! cmp -s "$1/control.out" "$out"; then
      echo "FAIL: the output depends on the password \"$password\" (- control, + this password):"
      diff "$1/control.out" "$out" | sed -n '/^[<>]/p' | sed 's/^</-/; s/^>/+/' | head -20
      status=1
    fi
  done
}

# run_attacks TABLE DIR WHAT [unordered]: runs the caller's `play PASSWORD OUTPUT` with the
# control password, then with each password of TABLE (plays_at_once of them at a time), checks the outputs (check_outputs) and says
# WHAT ("the host's output never depends"), or shows the control run. A caller's own checks of the
# outputs come in `more_checks DIR`, if it defines one.
run_attacks() {
  play "$control" "$2/control.out"
  [ -n "${KEEP_CONTROL:-}" ] && cp "$2/control.out" "$KEEP_CONTROL"
  n=0
  passwords "$1" >"$2/passwords"
  # A caller whose runs mostly wait (on a device, on a delay) sets plays_at_once: its runs then
  # go that many at a time, each with files of its own.
  while IFS= read -r password; do
    n=$((n + 1))
    printf '%s\n' "$password" >"$2/$n.password"
    play "$password" "$2/$n.out" </dev/null &
    [ $((n % ${plays_at_once:-1})) -ne 0 ] || wait
  done <"$2/passwords"
  wait
  check_outputs "$2" "${4:-}"
  command -v more_checks >/dev/null && more_checks "$2"
  [ $status -eq 0 ] && echo "$(wc -l <"$2/rows") attacks with $n passwords: $3 on the password"
  [ $status -eq 0 ] || { echo "---- the control run:"; cat "$2/control.out"; }
}
