// The interface's types for the host core. In Pure Data's build maxapi.h's types and codes are
// declared under other names (kv_...): Pure Data's header has types and codes of the same names.
// The host functions keep the names kelvane_pd_names.h gives them (the layer's own).
#pragma once

#define symbol kv_symbol
#define t_symbol kv_t_symbol
#define object kv_object
#define t_object kv_t_object
#define maxclass kv_maxclass
#define t_class kv_t_class
#define word kv_word
#define atom kv_atom
#define t_atom kv_t_atom
#define method kv_method
#define e_max_atomtypes kv_e_max_atomtypes
#define A_NOTHING KV_A_NOTHING
#define A_LONG KV_A_LONG
#define A_FLOAT KV_A_FLOAT
#define A_SYM KV_A_SYM
#define A_GIMME KV_A_GIMME
#define A_CANT KV_A_CANT
#include <maxapi.h>
#undef symbol
#undef t_symbol
#undef object
#undef t_object
#undef maxclass
#undef t_class
#undef word
#undef atom
#undef t_atom
#undef method
#undef e_max_atomtypes
#undef A_NOTHING
#undef A_LONG
#undef A_FLOAT
#undef A_SYM
#undef A_GIMME
#undef A_CANT

#define KELVANE_HOST_TYPE(name) kv_##name
