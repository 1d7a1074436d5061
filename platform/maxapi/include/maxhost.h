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

/* Message names of a loaded class in registration order, with their type codes as text
 * ("getState", "setInputMode 3"); index past the end gives null. */
MAXAPI_FN const char *maxhost_class_message(const char *class_name, int index);

/* The same as records: each message's name and its argument type codes (A_LONG, A_FLOAT, A_SYM,
 * or one A_GIMME). Returns the class's messages in registration order and their number in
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

/* The class of an object (its box's first word). */
MAXAPI_FN const char *maxhost_object_class(maxhost_object *object);

/* The next word of `text` from byte `from` on, as the host splits box text and a message's
 * arguments (blanks separate words; a word in double quotes is one word, in which a backslash
 * takes the next character as it is): its place [start, end) in `text`, quotes included.
 * Returns 0 when no word is left. */
MAXAPI_FN int maxhost_next_word(const char *text, size_t from, size_t *start, size_t *end);

/* 1 when argument `position` (counted from 1) of `message` of a loaded class is a secret, as the
 * record of its file says: a password, which nothing a user reads may show. */
MAXAPI_FN int maxhost_secret_argument(const char *class_name, const char *message, int position);

/* `args`, a message's arguments as typed, with each secret argument shown as "***", written into
 * `out` (at most `size` bytes, terminated). Returns the length of the whole text, as snprintf does. */
MAXAPI_FN size_t maxhost_mask_secrets(const char *class_name, const char *message, const char *args, char *out,
                                      size_t size);

/* Writes a line of the host's own into the transcript (a command echo, a note). */
MAXAPI_FN void maxhost_note(const char *line);

#ifdef __cplusplus
}
#endif

#endif
