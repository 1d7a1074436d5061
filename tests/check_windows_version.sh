#!/bin/sh
# Each Windows external carries its version resource: company, product and the project
# version, read back with the target's windres. check_windows_version.sh WINDRES VERSION DIR SUFFIX
set -eu
windres=$1
version=$2
dir=$3
suffix=$4
# shellcheck source=windows_externals.sh
. "$(dirname "$0")/windows_externals.sh"

check() {  # EXTERNAL
  rc=$("$windres" -i "$1" -O rc 2>&1) || { fail "$windres cannot read it: $rc"; return; }
  for line in "\"CompanyName\", \"Kelvane\"" "\"FileVersion\", \"$version\"" "\"ProductVersion\", \"$version\"" \
              "\"OriginalFilename\", \"$name\""; do
    printf '%s\n' "$rc" | grep -qF "VALUE $line" || fail "no VALUE $line"
  done
}
each_external "$dir" "$suffix" check
[ $status -eq 0 ] && echo "$count .$suffix externals carry version $version"
exit $status
