/* What an external declares about its class beyond what it registers with the host: its
 * family, what each of its messages does, its kind and the arguments it takes, its variant and
 * creation arguments, its data events with the
 * atoms each one sends, the message arguments that are secrets, and the text a host shows for
 * each inlet and outlet. Every external exports one, unmangled, as `kelvane_external_info`, and fills it in
 * from its main; our hosts read it once main has run, any other host ignores it.
 * Plain data only: pointers to static arrays of plain records, nothing to allocate or free. */
#ifndef KELVANE_EXTERNAL_RECORD_H
#define KELVANE_EXTERNAL_RECORD_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What answers a message, as the core's handler table made it. */
enum {
    KELVANE_MESSAGE_GETTER = 1,            /* reports a value of the device, without arguments */
    KELVANE_MESSAGE_LIMIT,                 /* reports the lowest or highest value the device allows, without arguments */
    KELVANE_MESSAGE_GETTER_WITH_ARGUMENT,  /* reports what its argument picks: "getFontSize FONT" */
    KELVANE_MESSAGE_SETTER,                /* sets a value and waits for the device */
    KELVANE_MESSAGE_ASYNC_SETTER,          /* sets a value and returns at once: the device finishes later */
    KELVANE_MESSAGE_ACTION,                /* has the device or the object do something */
    KELVANE_MESSAGE_DRAWING                /* an action on a screen, flushed after it while automatic flush is on */
};

/* Flags of a message. */
enum {
    /* a getter that only a channel reached through a network server answers: a local one refuses it */
    KELVANE_MESSAGE_NETWORK_ONLY = 1,
    /* a limit: the lowest, or the highest, value the device allows for the value `bounds` names */
    KELVANE_MESSAGE_LOWEST = 2,
    KELVANE_MESSAGE_HIGHEST = 4,
    /* a setter of a value that is on (1) or off (0) and nothing else */
    KELVANE_MESSAGE_SWITCH = 8
};

/* Variant bits of a channel class. */
enum {
    KELVANE_VARIANT_ERROR_OUTLET = 1,  /* a right outlet for the device's errorevent */
    KELVANE_VARIANT_HUB_PORT = 2,      /* a hub port can be one of its channels: takes ishubport= */
    KELVANE_VARIANT_AUTO_FLUSH = 4     /* drawing is flushed after each action until told otherwise */
};

/* One argument of a message, as a patch sends it. */
typedef struct kelvane_argument_record {
    const char *name;  /* "interval" */
    /* A_LONG, A_FLOAT or A_SYM; A_GIMME stands for any number of atoms, to the end of the message. */
    short type;
    /* For a symbol that names a value of one of the device library's enumerations, that
     * enumeration's type ("FanMode"); the library's enumeration calls give its names. Else null. */
    const char *enum_type;
} kelvane_argument_record;

typedef struct kelvane_message_record {
    const char *name;         /* as registered: "setDataInterval" */
    const char *description;  /* what it does, in a sentence or two: "Sets the time between ..." */
    /* Its arguments in order. A message registered with A_GIMME checks its list itself: its
     * arguments say what the list must hold. */
    const kelvane_argument_record *arguments;
    size_t argument_count;
    int kind;  /* KELVANE_MESSAGE_... */
    /* Of a setter or async setter: the getter that reads back the value it sets; else null. */
    const char *reads_back;
    unsigned flags;  /* KELVANE_MESSAGE_NETWORK_ONLY... bits */
    /* Of a limit: the getter that reports the value it bounds ("getDataInterval"); null when the
     * class has no getter of that value. */
    const char *bounds;
} kelvane_message_record;

typedef struct kelvane_event_record {
    const char *selector;     /* what the event leaves the outlet as: "stateChange" */
    const short *atom_types;  /* A_LONG, A_FLOAT or A_SYM for each atom in order, then A_NOTHING */
    const char *description;  /* when it is sent and what its atoms hold */
    const char *reported_by;  /* the getter that reports the value it carries, or null: "getState" */
} kelvane_event_record;

/* A word of the object's box, key=value, that picks which channel it opens. */
typedef struct kelvane_creation_argument {
    const char *key;          /* "serialnumber" */
    short type;               /* of the value: A_LONG */
    const char *form;         /* the word as a user reads it: "serialnumber=N" */
    const char *description;  /* what it does, after the form: "opens only the device with ..." */
} kelvane_creation_argument;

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
    /* Every message it registers, in the order registered (the host-only "assist" method is not
     * a message and is not among them). */
    const kelvane_message_record *messages;
    size_t message_count;
    /* What its "assist" method answers for each inlet and each outlet, counted from the left. */
    const char *const *inlets;
    size_t inlet_count;
    const char *const *outlets;
    size_t outlet_count;
    unsigned variant;  /* KELVANE_VARIANT_... bits; 0 without a channel */
    /* The creation arguments it takes, in the order its documents list them; none without a channel. */
    const kelvane_creation_argument *creation_arguments;
    size_t creation_argument_count;
} kelvane_external_record;

#ifdef __cplusplus
}
#endif

#endif
