# shellcheck shell=sh disable=SC2034  # sourced: status and count are read by the checks
# Sourced by the checks of the Windows externals. `each_external DIR SUFFIX CHECK` calls
# `CHECK PATH` for every DIR/*.SUFFIX with `name` set to its file name; a check reports with
# `fail TEXT`. Afterwards `status` is 1 if anything failed, and a folder without externals
# ends the script.
status=0
count=0
fail() { echo "$name: $*"; status=1; }
each_external() {
  for external in "$1"/*."$2"; do
    [ -e "$external" ] || continue
    count=$((count + 1))
    name=$(basename "$external")
    "$3" "$external"
  done
  [ "$count" -gt 0 ] || { echo "no .$2 externals in $1"; exit 1; }
}
