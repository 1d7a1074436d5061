#!/bin/sh
# Every Windows external stays within 64 KiB. Anything that links the C++ runtime's exception,
# allocation or thread-safe-static support (a std::string in the core, a function-local static
# with a constructor) brings in MinGW's printf and terminate handler and triples the size.
# check_external_sizes.sh DIR SUFFIX
set -eu
dir=$1
suffix=$2
limit=65536
status=0
count=0
for external in "$dir"/*."$suffix"; do
  [ -e "$external" ] || continue
  count=$((count + 1))
  size=$(wc -c < "$external")
  [ "$size" -le $limit ] || { echo "$(basename "$external"): $size bytes, more than $limit"; status=1; }
done
[ "$count" -gt 0 ] || { echo "no .$suffix externals in $dir"; exit 1; }
[ $status -eq 0 ] && echo "$count .$suffix externals within $limit bytes"
exit $status
