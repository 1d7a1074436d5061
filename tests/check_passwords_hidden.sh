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

# The arguments the external declares secret, as the host reads its record: "MESSAGE POSITION".
"$host" --secret-arguments KelvaneNet > "$work/secret_arguments" || {
  echo "the host cannot list the secret arguments of KelvaneNet"; exit 1; }
tr -d '\r' < "$work/secret_arguments" > "$work/secrets"
[ -s "$work/secrets" ] || { echo "KelvaneNet declares no secret argument"; exit 1; }

# Each secret argument of every send in the scripts. A command's first three words are split
# at blanks, as the script reads them; the message's words as the host splits them: a quoted
# word is one word, a backslash escapes in quotes.
awk '
  function blank(c) { return c == " " || c == "\t" }
  function words(line,    i, c, w, n) {
    n = 0; i = 1
    while (i <= length(line)) {
      c = substr(line, i, 1)
      if (blank(c)) { i++; continue }
      w = ""
      if (c == "\"" && n >= 3) {
        for (i++; i <= length(line) && substr(line, i, 1) != "\""; i++) {
          if (substr(line, i, 1) == "\\" && i < length(line)) i++
          w = w substr(line, i, 1)
        }
        i++
      } else {
        while (i <= length(line) && !blank(substr(line, i, 1))) { w = w substr(line, i, 1); i++ }
      }
      word[++n] = w
    }
    return n
  }
  FNR == NR { secret[$1] = secret[$1] " " $2; next }
  {
    n = words($0)
    if (n < 3 || word[1] != "send" || !(word[3] in secret)) next
    count = split(secret[word[3]], position, " ")
    for (k = 1; k <= count; k++)
      if (n >= 3 + position[k]) print word[3 + position[k]]
  }' "$work/secrets" $scripts | sort -u > "$work/all"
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
