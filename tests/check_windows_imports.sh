#!/bin/sh
# Each Windows external must be self-contained: it imports only the host's and the device
# library's DLLs (by name) and the system's own DLLs, exports only main and its description
# (a data record the documentation generator reads), and is of the
# expected format (PE32 for .mxe, PE32+ for .mxe64). Run on the build machine with the
# target's objdump: check_windows_imports.sh OBJDUMP PE32|PE32+ EXTERNALS_DIR
set -eu
objdump=$1
format=$2
dir=$3
case $format in
  PE32) suffix=mxe ;;
  PE32+) suffix=mxe64 ;;
  *) echo "format must be PE32 or PE32+"; exit 2 ;;
esac
# shellcheck source=windows_externals.sh
. "$(dirname "$0")/windows_externals.sh"
# shellcheck source=host_functions.sh
. "$(dirname "$0")/host_functions.sh"

check() {  # EXTERNAL
  if ! table=$("$objdump" -p "$1" 2>&1); then
    fail "$objdump cannot read it: $table"; return
  fi

  magic=$(printf '%s\n' "$table" | awk '$1 == "Magic" {print $3}')
  [ "$magic" = "($format)" ] || fail "is ${magic:-not a PE image}, not ($format)"

  # One line per imported function: "DLL function", from the import tables.
  imports=$(printf '%s\n' "$table" | awk '
    /^\tDLL Name: / { dll = $3; next }
    /^$/ { dll = "" }
    dll != "" && /^\t[0-9a-f]+\t/ { print dll, $NF }')
  dlls=$(printf '%s\n' "$table" | awk '/^\tDLL Name: / {print $3}')
  for dll in $dlls; do
    case $(printf '%s' "$dll" | tr 'A-Z' 'a-z') in
      maxapi.dll | kelvane22.dll | kernel32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
      *) fail "imports $dll" ;;
    esac
  done
  for function in $(printf '%s\n' "$imports" | awk 'tolower($1) == "maxapi.dll" {print $2}'); do
    is_host_function "$function" || fail "imports $function from MaxAPI.dll, which is not one of the host's functions"
  done
  case $name in
    KelvaneNet.*)
      wanted="MaxAPI.dll:class_new MaxAPI.dll:class_register MaxAPI.dll:outlet_new MaxAPI.dll:object_post
              kelvane22.dll:KelvaneNet_addServer kelvane22.dll:KelvaneNet_removeServer
              kelvane22.dll:KelvaneNet_disableServer kelvane22.dll:KelvaneNet_setServerPassword
              kelvane22.dll:KelvaneNet_enableServerDiscovery kelvane22.dll:KelvaneNet_disableServerDiscovery"
      # The network external has no channel core: no channel call, nothing sent out of an outlet.
      channel_calls=$(printf '%s\n' "$imports" | awk '$2 ~ /^Kelvane/ && $2 !~ /^KelvaneNet_/ || $2 == "outlet_anything" {print $2}')
      [ -z "$channel_calls" ] || fail "imports channel functions: $(printf '%s' "$channel_calls" | tr '\n' ' ')" ;;
    *)
      wanted="MaxAPI.dll:class_new MaxAPI.dll:class_register MaxAPI.dll:outlet_anything MaxAPI.dll:gensym
              MaxAPI.dll:clock_new MaxAPI.dll:clock_delay MaxAPI.dll:clock_unset MaxAPI.dll:object_free
              kelvane22.dll:Kelvane_open kelvane22.dll:Kelvane_getErrorDescription" ;;
  esac
  for pair in $wanted; do
    printf '%s\n' "$imports" | grep -qx "${pair%%:*} ${pair#*:}" || fail "does not import ${pair#*:} from ${pair%%:*}"
  done

  exports=$(printf '%s\n' "$table" | awk '
    /^\[Ordinal\/Name Pointer\] Table/ { on = 1; next }
    on && /^$/ { on = 0 }
    on { print $NF }')
  exports=$(printf '%s\n' "$exports" | sort | tr '\n' ' ')
  [ "$exports" = "kelvane_external_info main " ] || fail "exports ${exports:-nothing}, not just main and kelvane_external_info"
}
each_external "$dir" "$suffix" check
[ $status -eq 0 ] && echo "$count .$suffix externals ($format) import only the platform and system DLLs and export only main and their description"
exit $status
