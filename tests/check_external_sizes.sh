#!/bin/sh
# Every Windows external stays within 64 KiB. Anything that links the C++ runtime's exception,
# allocation or thread-safe-static support (a std::string in the core, a function-local static
# with a constructor) brings in MinGW's printf and terminate handler and triples the size.
# check_external_sizes.sh DIR SUFFIX
set -eu
dir=$1
suffix=$2
limit=65536
# shellcheck source=windows_externals.sh
. "$(dirname "$0")/windows_externals.sh"

check() {  # EXTERNAL
  size=$(wc -c < "$1")
  [ "$size" -le $limit ] || fail "$size bytes, more than $limit"
}
each_external "$dir" "$suffix" check
[ $status -eq 0 ] && echo "$count .$suffix externals within $limit bytes"
exit $status
