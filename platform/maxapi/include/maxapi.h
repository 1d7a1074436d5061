/* Host programming interface, as the externals see it.
 * Declares only what the externals call; the ABI (atom layout and widths, type codes,
 * calling conventions) is the one every host and every external keeps. */
#ifndef KELVANE_MAXAPI_H
#define KELVANE_MAXAPI_H

#include <stdint.h>

#if defined(_WIN32)
#  if defined(MAXAPI_BUILDING)
#    define MAXAPI_FN __declspec(dllexport)
#  else
#    define MAXAPI_FN __declspec(dllimport)
#  endif
#  define MAX_EXPORT __declspec(dllexport)
#else
#  define MAXAPI_FN __attribute__((visibility("default")))
#  define MAX_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

#if UINTPTR_MAX > 0xffffffffu
#  define MAXAPI_64BIT 1
typedef int64_t t_atom_long;
typedef double t_atom_float;
#else
#  define MAXAPI_64BIT 0
typedef int32_t t_atom_long;
typedef float t_atom_float;
#endif

typedef t_atom_long t_max_err;

typedef struct symbol {
    char *s_name;
    void *s_thing;
} t_symbol;

/* The host's object header. Its content is the host's business; an object record starts with it. */
typedef struct object {
    void *o_host[4];
} t_object;

typedef struct maxclass t_class;

enum e_max_atomtypes {
    A_NOTHING = 0,
    A_LONG = 1,
    A_FLOAT = 2,
    A_SYM = 3,
    A_GIMME = 8,
    /* A method only the host calls, with a signature of its own ("assist"); never a message. */
    A_CANT = 9
};

/* The host calls a class's "assist" method (registered with A_CANT) as
 * void assist(Object *x, void *box, long io, long index, char *text): io 1 for an inlet, 2 for
 * an outlet, index from the left; the method writes a text of at most this many bytes, the
 * terminator included, or nothing when it has none for that inlet or outlet. */
#define MAXAPI_ASSIST_SIZE 512
enum { MAXAPI_ASSIST_INLET = 1, MAXAPI_ASSIST_OUTLET = 2 };

#if !MAXAPI_64BIT
#  pragma pack(push, 2)
#endif
union word {
    t_atom_long w_long;
    t_atom_float w_float;
    t_symbol *w_sym;
    void *w_obj;
};
typedef struct atom {
    short a_type;
    union word a_w;
} t_atom;
#if !MAXAPI_64BIT
#  pragma pack(pop)
#endif

typedef void *(*method)(void *, ...);

MAXAPI_FN t_class *class_new(const char *name, method mnew, method mfree, long size, method mmenu, short type, ...);
MAXAPI_FN t_max_err class_addmethod(t_class *c, method m, const char *name, ...);
MAXAPI_FN t_max_err class_register(t_symbol *name_space, t_class *c);
MAXAPI_FN void *object_alloc(t_class *c);
MAXAPI_FN void *outlet_new(void *x, const char *type);
MAXAPI_FN void *outlet_anything(void *outlet, t_symbol *s, short ac, t_atom *av);
MAXAPI_FN t_max_err atom_setlong(t_atom *a, t_atom_long v);
MAXAPI_FN t_max_err atom_setfloat(t_atom *a, double v);
MAXAPI_FN t_max_err atom_setsym(t_atom *a, t_symbol *s);
MAXAPI_FN t_symbol *atom_getsym(const t_atom *a);
MAXAPI_FN t_symbol *gensym(const char *text);
MAXAPI_FN void object_post(t_object *x, const char *fmt, ...);
MAXAPI_FN void object_error(t_object *x, const char *fmt, ...);

/* Clocks: `fn(obj)` runs on the host's scheduler once the clock is due. A clock may be set from
 * any thread; it is unset and freed (object_free) on the main thread, and once clock_unset
 * returns its function is not running and will not run until the clock is set again. */
MAXAPI_FN void *clock_new(void *obj, method fn);
MAXAPI_FN void clock_delay(void *clock, long ms);
MAXAPI_FN void clock_fdelay(void *clock, double ms);
MAXAPI_FN void clock_unset(void *clock);
MAXAPI_FN t_max_err object_free(void *obj);
/* Whether the calling thread is the host's main thread, or its scheduler (timer) thread. */
MAXAPI_FN short systhread_ismainthread(void);
MAXAPI_FN short systhread_istimerthread(void);

#ifdef __cplusplus
}
#endif

#endif
