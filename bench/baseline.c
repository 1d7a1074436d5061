/* The hand-written counterparts of the core's paths: what a careful external written for one
 * class would do. Symbols are made once; an enumeration name is asked of the library and made
 * a symbol on every call, as the core must. An event handler queues its message as the core
 * does, in the same ring of slots with the same atomics and memory orders, sets the same clock
 * when the queue was empty, and the clock's function sends the queue through the same outlet
 * call. Only what C knows at compile time (the ring's size, each event's atom count) differs. */
#include "bench_paths.h"

#include <maxapi.h>

#include <stdatomic.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdlib.h>

enum { STARTED = 1 };

/* The core's shape for a class with these four events: 256 data slots per event and 16 kept
 * for attach, detach and errors, rounded up to a power of two; each slot holds 13 atoms, the
 * largest event's. */
enum { QUEUE_CAPACITY = 2048, QUEUE_DATA_LIMIT = QUEUE_CAPACITY - 16, MOST_ATOMS = 13 };

typedef struct queued_event {
    _Atomic size_t sequence; /* position + 1 once filled in; position + capacity once sent */
    t_symbol *selector;
    void *outlet;
    uint32_t stops;
    short argc;
    bool control; /* attach, detach and errors would queue with this set; none is timed here */
    t_atom atoms[MOST_ATOMS];
} queued_event;

typedef struct baseline_object {
    KelvaneHandle handle;
    _Atomic uint32_t flags;
    _Atomic uint32_t stops;
    _Atomic uint32_t dropped;
    _Atomic size_t tail;
    _Atomic size_t head;
    void *clock;
    void *outlet;
    queued_event queue[QUEUE_CAPACITY];
} baseline_object;

static t_symbol *s_stateChange, *s_voltageChange, *s_spatialData, *s_SPLChange, *s_voltage, *s_inputMode, *s_octaves;

static void failed(const char *call, int32_t code)
{
    const char *description = NULL;
    Kelvane_getErrorDescription(code, &description);
    object_post(NULL, "%s() failed: (0x%x) %s", call, (unsigned)code, description ? description : "");
}

static void set_float(t_atom *a, double v)
{
    a->a_type = A_FLOAT;
    a->a_w.w_float = (t_atom_float)v;
}

static bool started(baseline_object *x) { return atomic_load_explicit(&x->flags, memory_order_relaxed) & STARTED; }

/* A data event's slot, or null when the queue has no room for one (counted). */
static inline queued_event *reserve(baseline_object *x, size_t *position_out)
{
    size_t position = atomic_load_explicit(&x->tail, memory_order_relaxed);
    for (;;) {
        if ((ptrdiff_t)(position - atomic_load_explicit(&x->head, memory_order_acquire)) >= QUEUE_DATA_LIMIT)
            break;
        queued_event *e = &x->queue[position & (QUEUE_CAPACITY - 1)];
        ptrdiff_t lag = (ptrdiff_t)(atomic_load_explicit(&e->sequence, memory_order_acquire) - position);
        if (lag == 0) {
            if (atomic_compare_exchange_weak_explicit(&x->tail, &position, position + 1, memory_order_relaxed,
                                                      memory_order_relaxed)) {
                e->stops = atomic_load_explicit(&x->stops, memory_order_relaxed);
                e->control = false;
                *position_out = position;
                return e;
            }
        } else if (lag < 0) {
            break;
        } else {
            position = atomic_load_explicit(&x->tail, memory_order_relaxed);
        }
    }
    atomic_fetch_add_explicit(&x->dropped, 1, memory_order_relaxed);
    return NULL;
}

static inline void publish(baseline_object *x, queued_event *e, size_t position, t_symbol *selector, short argc)
{
    e->selector = selector;
    e->outlet = x->outlet;
    e->argc = argc;
    atomic_store_explicit(&e->sequence, position + 1, memory_order_seq_cst);
    if (atomic_load_explicit(&x->head, memory_order_seq_cst) == position)
        clock_delay(x->clock, 0);
}

/* The clock's function, on the host's scheduler. */
static void send_queued(baseline_object *x)
{
    size_t position = atomic_load_explicit(&x->head, memory_order_relaxed);
    for (;;) {
        queued_event *e = &x->queue[position & (QUEUE_CAPACITY - 1)];
        if (atomic_load_explicit(&e->sequence, memory_order_seq_cst) != position + 1)
            break;
        if (e->control || (started(x) && e->stops == atomic_load_explicit(&x->stops, memory_order_relaxed)))
            outlet_anything(e->outlet, e->selector, e->argc, e->argc > 0 ? e->atoms : NULL);
        atomic_store_explicit(&e->sequence, position + QUEUE_CAPACITY, memory_order_release);
        atomic_store_explicit(&x->head, ++position, memory_order_seq_cst);
    }
    unsigned dropped = atomic_exchange_explicit(&x->dropped, 0, memory_order_relaxed);
    if (dropped)
        object_error(NULL, "KelvaneBench: %u events dropped: the host's scheduler fell behind the device", dropped);
}

static void state_change(KelvaneHandle h, void *ctx, int32_t state)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    size_t position;
    queued_event *e = reserve(x, &position);
    if (!e)
        return;
    e->atoms[0].a_type = A_LONG;
    e->atoms[0].a_w.w_long = state;
    publish(x, e, position, s_stateChange, 1);
}

static void voltage_change(KelvaneHandle h, void *ctx, double v)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    size_t position;
    queued_event *e = reserve(x, &position);
    if (!e)
        return;
    set_float(&e->atoms[0], v);
    publish(x, e, position, s_voltageChange, 1);
}

static void spatial_data(KelvaneHandle h, void *ctx, const double *acceleration, const double *angular_rate,
                         const double *magnetic_field, double timestamp)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    size_t position;
    queued_event *e = reserve(x, &position);
    if (!e)
        return;
    t_atom *a = e->atoms;
    for (int i = 0; i < 3; ++i) {
        set_float(&a[i], acceleration[i]);
        set_float(&a[3 + i], angular_rate[i]);
        set_float(&a[6 + i], magnetic_field[i]);
    }
    set_float(&a[9], timestamp);
    publish(x, e, position, s_spatialData, 10);
}

static void spl_change(KelvaneHandle h, void *ctx, double dB, double dBA, double dBC, const double *octaves)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    size_t position;
    queued_event *e = reserve(x, &position);
    if (!e)
        return;
    t_atom *a = e->atoms;
    set_float(&a[0], dB);
    set_float(&a[1], dBA);
    set_float(&a[2], dBC);
    for (int i = 0; i < 10; ++i)
        set_float(&a[3 + i], octaves[i]);
    publish(x, e, position, s_SPLChange, 13);
}

static void get_voltage(void *self)
{
    baseline_object *x = self;
    double v;
    int32_t code = BenchDevice_getVoltage(x->handle, &v);
    if (code) {
        failed("BenchDevice_getVoltage", code);
        return;
    }
    t_atom a;
    set_float(&a, v);
    outlet_anything(x->outlet, s_voltage, 1, &a);
}

static void get_input_mode(void *self)
{
    baseline_object *x = self;
    int32_t mode;
    int32_t code = BenchDevice_getInputMode(x->handle, &mode);
    if (code) {
        failed("BenchDevice_getInputMode", code);
        return;
    }
    t_atom a;
    atom_setsym(&a, gensym(Kelvane_enumString("InputMode", mode)));
    outlet_anything(x->outlet, s_inputMode, 1, &a);
}

static void get_octaves(void *self)
{
    baseline_object *x = self;
    double octaves[10];
    int32_t code = BenchDevice_getOctaves(x->handle, octaves);
    if (code) {
        failed("BenchDevice_getOctaves", code);
        return;
    }
    t_atom a[10];
    for (int i = 0; i < 10; ++i)
        set_float(&a[i], octaves[i]);
    outlet_anything(x->outlet, s_octaves, 10, a);
}

static void set_voltage_change_trigger(void *self, double v)
{
    baseline_object *x = self;
    int32_t code = BenchDevice_setVoltageChangeTrigger(x->handle, v);
    if (code)
        failed("BenchDevice_setVoltageChangeTrigger", code);
}

static void *create(void)
{
    baseline_object *x = calloc(1, sizeof *x);
    x->outlet = outlet_new(x, NULL);
    for (size_t i = 0; i < QUEUE_CAPACITY; ++i)
        atomic_init(&x->queue[i].sequence, i);
    x->clock = clock_new(x, (method)(void (*)(void))send_queued);
    return x;
}

static void destroy(void *self)
{
    baseline_object *x = self;
    clock_unset(x->clock);
    object_free(x->clock);
    free(x);
}

/* As "start" and "stop": what was queued before a stop stays unsent. */
static void set_started(void *self, int on)
{
    baseline_object *x = self;
    if (on) {
        atomic_fetch_or(&x->flags, STARTED);
    } else {
        atomic_fetch_and(&x->flags, ~(uint32_t)STARTED);
        atomic_fetch_add(&x->stops, 1);
    }
}

static void *clock_of(void *x) { return ((baseline_object *)x)->clock; }

void bench_baseline_paths(bench_paths *p)
{
    s_stateChange = gensym("stateChange");
    s_voltageChange = gensym("voltageChange");
    s_spatialData = gensym("spatialData");
    s_SPLChange = gensym("SPLChange");
    s_voltage = gensym("voltage");
    s_inputMode = gensym("inputMode");
    s_octaves = gensym("octaves");
    *p = (bench_paths){0};
    p->create = create;
    p->destroy = destroy;
    p->set_started = set_started;
    p->clock_of = clock_of;
    p->state_change = state_change;
    p->voltage_change = voltage_change;
    p->spatial_data = spatial_data;
    p->spl_change = spl_change;
    p->get_voltage = get_voltage;
    p->get_input_mode = get_input_mode;
    p->get_octaves = get_octaves;
    p->set_voltage_change_trigger = set_voltage_change_trigger;
}
