#!/bin/sh
# No password given to KelvaneNet may appear anywhere a user could read it: not in a stored
# transcript, nor in what the host shows when the network scripts run with every device call
# traced (command echoes, console lines, trace lines, the server list, errors).
# check_passwords_hidden.sh HOST SCENARIOS_DIR EXAMPLES_DIR
set -u
host=$1
scenarios=$2
examples=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

scripts=$(grep -l 'KelvaneNet' "$scenarios"/*.scn "$examples"/*.scn)
[ -n "$scripts" ] || { echo "no scripts use KelvaneNet"; exit 1; }

# The password arguments of addServer (the fourth) and setServerPassword (the second), words
# split as the host splits them: a quoted word is one word, a backslash escapes in quotes.
awk '
  function words(line,    i, c, w, n, quoted) {
    n = 0; i = 1
    while (i <= length(line)) {
      c = substr(line, i, 1)
      if (c == " " || c == "\t") { i++; continue }
      w = ""
      if (c == "\"") {
        for (i++; i <= length(line) && substr(line, i, 1) != "\""; i++) {
          if (substr(line, i, 1) == "\\" && i < length(line)) i++
          w = w substr(line, i, 1)
        }
        i++
      } else {
        while (i <= length(line) && substr(line, i, 1) != " " && substr(line, i, 1) != "\t") { w = w substr(line, i, 1); i++ }
      }
      word[++n] = w
    }
    return n
  }
  {
    n = words($0)
    if (word[1] != "send") next
    if (word[3] == "addServer" && n >= 7) print word[7]
    if (word[3] == "setServerPassword" && n >= 5) print word[5]
  }' $scripts | sort -u > "$work/all"
grep -v '^$' "$work/all" > "$work/passwords"
count=$(wc -l < "$work/passwords")
[ "$count" -gt 0 ] || { echo "the scripts give no password to look for"; exit 1; }
# Short passwords would match innocent text; the scripts use distinctive ones.
short=$(awk 'length($0) < 8' "$work/passwords")
[ -z "$short" ] || { echo "passwords too short to look for (use 8 characters or more):"; printf '  %s\n' "$short"; exit 1; }

status=0
set --
for script in $scripts; do
  sed '/^[[:space:]]*trace[[:space:]][[:space:]]*off/d' "$script" > "$work/$(basename "$script")"
  set -- "$@" "$work/$(basename "$script")"
done
"$host" --trace "$@" > "$work/output" 2>&1
run=$?
if [ $run -ne 0 ]; then
  echo "the network scripts did not run through (status $run):"; cat "$work/output"; status=1
fi
# The run must have traced the calls that carry passwords, or it proves nothing.
if ! grep -q '^call: KelvaneNet_addServer(' "$work/output" || ! grep -q '^call: KelvaneNet_setServerPassword(' "$work/output"; then
  echo "the run traced no call that carries a password"; status=1
fi
if grep -nF -f "$work/passwords" "$work/output"; then
  echo "a password shows when the network scripts run (lines above)"; status=1
fi
if grep -nF -f "$work/passwords" "$scenarios"/*.expected "$scenarios"/*.expected32 2>/dev/null; then
  echo "a password shows in a stored transcript (lines above)"; status=1
fi
[ $status -eq 0 ] && echo "$count passwords from $(echo $scripts | wc -w) scripts appear in no transcript or trace"
exit $status
