/* Forced into every source of an external built for Pure Data (the core included). Pure Data
 * exports functions with the names of our host functions but other signatures and atoms: the
 * external's calls are renamed here to the layer's functions, so none binds to Pure Data's. */
#ifndef KELVANE_PD_NAMES_H
#define KELVANE_PD_NAMES_H

#define class_new kelvane_pd_class_new
#define class_addmethod kelvane_pd_class_addmethod
#define class_register kelvane_pd_class_register
#define object_alloc kelvane_pd_object_alloc
#define outlet_new kelvane_pd_outlet_new
#define outlet_anything kelvane_pd_outlet_anything
#define atom_setlong kelvane_pd_atom_setlong
#define atom_setfloat kelvane_pd_atom_setfloat
#define atom_setsym kelvane_pd_atom_setsym
#define atom_getsym kelvane_pd_atom_getsym
#define gensym kelvane_pd_gensym
#define object_post kelvane_pd_object_post
#define object_error kelvane_pd_object_error
#define clock_new kelvane_pd_clock_new
#define clock_delay kelvane_pd_clock_delay
#define clock_fdelay kelvane_pd_clock_fdelay
#define clock_unset kelvane_pd_clock_unset
#define object_free kelvane_pd_object_free
#define systhread_ismainthread kelvane_pd_systhread_ismainthread
#define systhread_istimerthread kelvane_pd_systhread_istimerthread
/* The external's entry; Pure Data calls the layer's <Name>_setup, which calls it. */
#define main kelvane_pd_main

#endif
