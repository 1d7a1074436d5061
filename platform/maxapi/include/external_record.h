/* What an external declares about its class beyond what it registers with the host: its
 * family, its data events with the atoms each one sends, and the message arguments that are
 * secrets. Every external exports one, unmangled, as `kelvane_external_info`, and fills it in
 * from its main; our hosts read it once main has run, any other host ignores it.
 * Plain data only: pointers to static arrays of plain records, nothing to allocate or free. */
#ifndef KELVANE_EXTERNAL_RECORD_H
#define KELVANE_EXTERNAL_RECORD_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct kelvane_event_record {
    const char *selector;     /* what the event leaves the outlet as: "stateChange" */
    const short *atom_types;  /* A_LONG, A_FLOAT or A_SYM for each atom in order, then A_NOTHING */
} kelvane_event_record;

/* An argument a host never shows (a password): its message and its position, counted from 1. */
typedef struct kelvane_secret_argument {
    const char *message;
    int position;
} kelvane_secret_argument;

typedef struct kelvane_external_record {
    const char *digest;       /* one line: what the object is for */
    const char *description;  /* a few sentences for its reference page */
    /* The families it belongs to: its own first (the tag of its reference page), then any other
     * whose members it is related to. */
    const char *const *families;
    size_t family_count;
    const kelvane_event_record *events;
    size_t event_count;
    const kelvane_secret_argument *secrets;
    size_t secret_count;
} kelvane_external_record;

#ifdef __cplusplus
}
#endif

#endif
