#!/bin/sh
# Each Windows external carries its version resource: company, product and the project
# version, read back with the target's windres. check_windows_version.sh WINDRES VERSION DIR SUFFIX
set -eu
windres=$1
version=$2
dir=$3
suffix=$4
status=0
count=0
for external in "$dir"/*."$suffix"; do
  [ -e "$external" ] || continue
  count=$((count + 1))
  name=$(basename "$external")
  rc=$("$windres" -i "$external" -O rc 2>&1) || { echo "$name: $windres cannot read it: $rc"; status=1; continue; }
  for line in "\"CompanyName\", \"Kelvane\"" "\"FileVersion\", \"$version\"" "\"ProductVersion\", \"$version\"" \
              "\"OriginalFilename\", \"$name\""; do
    printf '%s\n' "$rc" | grep -qF "VALUE $line" || { echo "$name: no VALUE $line"; status=1; }
  done
done
[ "$count" -gt 0 ] || { echo "no .$suffix externals in $dir"; exit 1; }
[ $status -eq 0 ] && echo "$count .$suffix externals carry version $version"
exit $status
