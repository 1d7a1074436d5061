/* Control interface of the headless host: what a command-line host or a test uses to load
 * externals, make objects from box text, deliver messages and read the transcript.
 * Plain C so that it crosses a DLL boundary between separately linked runtimes. */
#ifndef KELVANE_MAXHOST_H
#define KELVANE_MAXHOST_H

#include "external_record.h"
#include "maxapi.h"

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct maxhost_object maxhost_object;

/* Every transcript line (console posts and outlet messages) is handed to the sink, from
 * whichever thread produced it; lines are serialised by the host. */
typedef void (*maxhost_sink)(const char *line, void *context);
MAXAPI_FN void maxhost_set_sink(maxhost_sink sink, void *context);
/* The line sink set now (null: lines go to standard output), so that it can be put back. */
MAXAPI_FN void maxhost_get_sink(maxhost_sink *sink, void **context);

/* For a program that acts on outlet messages (a patch player): while set, each outlet message
 * goes to this sink with its atoms, instead of to the line sink as a line; console lines still
 * go to the line sink. Called from whichever thread sent, serialised with the line sink; the
 * atoms are valid during the call only. `object` is the name given at creation. */
typedef void (*maxhost_outlet_sink)(const char *object, int outlet, t_symbol *selector, long argc, const t_atom *argv,
                                    void *context);
MAXAPI_FN void maxhost_set_outlet_sink(maxhost_outlet_sink sink, void *context);

/* Where externals are looked up by class name when a box names a class not yet loaded. */
MAXAPI_FN void maxhost_set_externals_dir(const char *dir);
/* The file name ending of externals on this platform (".so", ".mxe", ".mxe64"). */
MAXAPI_FN const char *maxhost_external_suffix(void);

/* Loads an external file and calls its main. Returns 0, or -1 after posting why on the console. */
MAXAPI_FN int maxhost_load(const char *path);

/* Makes an object from box text ("KelvaneDigitalInput hubport=2"); `name` labels its outlet
 * lines in the transcript. Returns null, after posting why, when no object was made. */
MAXAPI_FN maxhost_object *maxhost_create(const char *name, const char *box_text);

/* Same, with the class name and the arguments as atoms (a test's way to pass any atoms). */
MAXAPI_FN maxhost_object *maxhost_create_atoms(const char *name, const char *class_name, long argc, const t_atom *argv);

/* Delivers a message; `args` is the rest of the message as typed in a box. Returns 0 when
 * the message was delivered, -1 when the host refused it (and said why on the console). */
MAXAPI_FN int maxhost_send(maxhost_object *object, const char *message, const char *args);

/* Same, with atoms already made (a test's way to pass exact types). */
MAXAPI_FN int maxhost_send_atoms(maxhost_object *object, const char *message, long argc, const t_atom *argv);

/* Calls the destructor, then releases the record and its outlets. */
MAXAPI_FN void maxhost_free(maxhost_object *object);

/* The external's record (what its handlers receive), and its outlet count. */
MAXAPI_FN void *maxhost_record(maxhost_object *object);
MAXAPI_FN int maxhost_outlet_count(maxhost_object *object);

/* Asks the object's "assist" method (registered with A_CANT) for the text of an inlet (io 1) or
 * an outlet (io 2), counted from the left, and copies it into `text` (`size` bytes, cut to fit).
 * Returns the length of the text the method wrote, 0 when it wrote none (no such inlet or
 * outlet), or -1 when the class has no assist method or the method broke the host's bound
 * (said on the console). */
MAXAPI_FN int maxhost_assist(maxhost_object *object, long io, long index, char *text, size_t size);

/* Message names of a loaded class in registration order, with their type codes as text
 * ("getState", "setInputMode 3"); index past the end gives null. Methods only the host calls
 * (A_CANT, "assist 9") are listed too, but a box cannot send them. */
MAXAPI_FN const char *maxhost_class_message(const char *class_name, int index);

/* The same as records: each message's name and its argument type codes (A_LONG, A_FLOAT, A_SYM,
 * or one A_GIMME; one A_CANT for a method only the host calls). Returns the class's messages in registration order and their number in
 * `count`, or null for a class not loaded; valid until the next call. */
typedef struct maxhost_message {
    const char *name;
    const short *types;
    int type_count;
} maxhost_message;
MAXAPI_FN const maxhost_message *maxhost_class_messages(const char *class_name, int *count);

/* The record the class's file exports as `kelvane_external_info` (external_record.h), read when
 * the file was loaded; null when it has none. */
MAXAPI_FN const kelvane_external_record *maxhost_class_record(const char *class_name);

/* The scheduler. Clocks run on the main thread when it calls maxhost_run_clocks (between script
 * lines, as the host does with Overdrive off), or on a scheduler thread that wakes every
 * `interval_ms` while started (Overdrive on). maxhost_run_clocks runs every clock due now, and
 * any that those set due at once, and returns how many functions it ran. */
MAXAPI_FN int maxhost_run_clocks(void);
MAXAPI_FN void maxhost_start_scheduler(double interval_ms);
MAXAPI_FN void maxhost_stop_scheduler(void);
/* How many times an external called outlet_anything on a thread that is neither the main thread
 * (the one that first used the host) nor the scheduler's; each is also an error line. */
MAXAPI_FN long maxhost_thread_faults(void);

/* Writes a line of the host's own into the transcript (a command echo, a note). */
MAXAPI_FN void maxhost_note(const char *line);

/* Each word of `text` as maxhost_send and maxhost_create read it, in order: its text (quotes
 * taken off, escapes undone), where it lies in `text` (byte offsets, its quotes included) and
 * the atom type it becomes (A_LONG, A_FLOAT or A_SYM). Whatever shows or hides words of a
 * message reads them with this, so that its words are the ones delivered. */
typedef void (*maxhost_word_sink)(const char *text, size_t start, size_t end, short type, void *context);
MAXAPI_FN void maxhost_split_words(const char *text, maxhost_word_sink sink, void *context);

/* One word typed as maxhost_split_words types it, for a program that cuts its own words out of
 * a text (a message box, between its commas): the atom it becomes in `atom` (an integer the
 * long cannot hold is clamped, with the host's warning), its type returned. A `quoted` word
 * stays a symbol. */
MAXAPI_FN short maxhost_word_atom(const char *word, int quoted, t_atom *atom);

#ifdef __cplusplus
}
#endif

#endif
