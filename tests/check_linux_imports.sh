#!/bin/sh
# Each external must leave the host's and the device library's functions undefined (imported
# when loaded; of the host's, only its interface), export only main and the data the
# documentation generator reads, and contain nothing of either stand-in.
#   check_linux_imports.sh EXTERNALS_DIR HOST_LIBRARY
set -eu
# shellcheck source=host_functions.sh
. "$(dirname "$0")/host_functions.sh"
dir=$1
host_library=$2
status=0
host_defines=$(mktemp)
trap 'rm -f "$host_defines"' EXIT
nm -D --defined-only "$host_library" | awk '{print $NF}' > "$host_defines"
count=0
for external in "$dir"/*.so; do
  count=$((count + 1))
  name=$(basename "$external")
  undefined=$(nm -D --undefined-only "$external" | awk '{print $NF}')
  defined=$(nm -D --defined-only "$external" | awk '$2 ~ /[TDBRW]/ {print $NF}')
  case $name in
    KelvaneNet.*)
      wanted="class_new class_addmethod class_register object_alloc outlet_new gensym object_post
              KelvaneNet_addServer KelvaneNet_removeServer KelvaneNet_disableServer KelvaneNet_setServerPassword
              KelvaneNet_enableServerDiscovery KelvaneNet_disableServerDiscovery"
      # The network external has no channel core: no channel call, nothing sent out of an outlet.
      channel_calls=$(printf '%s\n' "$undefined" | grep -v '^KelvaneNet_' | grep -e '^Kelvane' -e '^outlet_anything$' || true)
      if [ -n "$channel_calls" ]; then
        echo "$name: imports channel functions:"; printf '  %s\n' $channel_calls; status=1
      fi ;;
    *) wanted="class_new class_addmethod object_alloc outlet_anything gensym object_post Kelvane_open Kelvane_getErrorDescription
               clock_new clock_delay clock_unset object_free" ;;
  esac
  for symbol in $wanted; do
    if ! printf '%s\n' "$undefined" | grep -qx "$symbol"; then
      echo "$name: $symbol is not imported"; status=1
    fi
  done
  # Of what the host library defines, only its interface.
  for symbol in $(printf '%s\n' "$undefined" | grep -Fx -f "$host_defines" || true); do
    if ! is_host_function "$symbol"; then
      echo "$name: imports $symbol, which is not one of the host's functions"; status=1
    fi
  done
  unexpected=$(printf '%s\n' "$defined" | grep -vx -e main -e kelvane_external_info -e '_init' -e '_fini' || true)
  if [ -n "$unexpected" ]; then
    echo "$name: exports more than main and kelvane_external_info:"; printf '  %s\n' $unexpected; status=1
  fi
  if printf '%s\n' "$defined" | grep -q -e '^Kelvane' -e '^gensym$' -e '^maxhost_' -e '^kvsim_'; then
    echo "$name: contains platform functions"; status=1
  fi
done
[ "$count" -gt 0 ] || { echo "no externals in $dir"; exit 1; }
[ $status -eq 0 ] && echo "$count externals import the platform functions (of the host's, only its interface) and export only main and their description"
exit $status
