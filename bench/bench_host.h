/* What the timing host adds to the host interface: the last message an outlet sent and the
 * last console text, for the checks made before anything is timed. */
#ifndef KELVANE_BENCH_HOST_H
#define KELVANE_BENCH_HOST_H

#include <maxapi.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BENCH_MAX_ATOMS 16

typedef struct bench_message {
    t_symbol *selector;
    short count;
    t_atom atoms[BENCH_MAX_ATOMS];
} bench_message;

/* The last message sent through any outlet, or null after bench_clear_message. */
MAXAPI_FN const bench_message *bench_last_message(void);
MAXAPI_FN void bench_clear_message(void);
MAXAPI_FN const char *bench_last_post(void);

#ifdef __cplusplus
}
#endif

#endif
