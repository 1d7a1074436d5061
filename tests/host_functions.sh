# shellcheck shell=sh disable=SC2034  # sourced by the import checks
# The host functions an external may import, by name: the host's programming interface and no
# more. Anything else it imported from the host would tie it to one host.
HOST_FUNCTIONS="class_new class_addmethod class_register object_alloc outlet_new outlet_anything
  atom_setlong atom_setfloat atom_setsym atom_getsym gensym object_post object_error
  clock_new clock_delay clock_fdelay clock_unset object_free systhread_ismainthread systhread_istimerthread"

is_host_function() {  # NAME
  for allowed in $HOST_FUNCTIONS; do
    [ "$1" = "$allowed" ] && return 0
  done
  return 1
}
