/* What the timing host adds to the host interface: the last message an outlet sent, how many
 * were sent, the last console text and how often a clock was set, for the checks made before
 * anything is timed; and a way to run a clock, as the host's scheduler does. */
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
/* Every outlet_anything so far. */
MAXAPI_FN long bench_messages_sent(void);

/* The scheduler's part: runs the clock's function when the clock is set (and unsets it first,
 * as a host does). Returns 1 when it ran, 0 when the clock was not set. */
MAXAPI_FN int bench_run_clock(void *clock);
/* How many times any clock was set (clock_delay, clock_fdelay) so far. */
MAXAPI_FN long bench_clock_sets(void);

#ifdef __cplusplus
}
#endif

#endif
