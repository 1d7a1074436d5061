/* The hand-written counterparts of the core's paths: what a careful external written for one
 * class would do. Symbols are made once; an enumeration name is asked of the library and made
 * a symbol on every call, as the core must. */
#include "bench_paths.h"

#include <maxapi.h>

#include <stdio.h>
#include <stdlib.h>

typedef struct baseline_object {
    KelvaneHandle handle;
    int started;
    void *outlet;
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

static int started(const baseline_object *x) { return __atomic_load_n(&x->started, __ATOMIC_RELAXED); }

static void state_change(KelvaneHandle h, void *ctx, int32_t state)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    t_atom a;
    a.a_type = A_LONG;
    a.a_w.w_long = state;
    outlet_anything(x->outlet, s_stateChange, 1, &a);
}

static void voltage_change(KelvaneHandle h, void *ctx, double v)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    t_atom a;
    set_float(&a, v);
    outlet_anything(x->outlet, s_voltageChange, 1, &a);
}

static void spatial_data(KelvaneHandle h, void *ctx, const double *acceleration, const double *angular_rate,
                         const double *magnetic_field, double timestamp)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    t_atom a[10];
    for (int i = 0; i < 3; ++i) {
        set_float(&a[i], acceleration[i]);
        set_float(&a[3 + i], angular_rate[i]);
        set_float(&a[6 + i], magnetic_field[i]);
    }
    set_float(&a[9], timestamp);
    outlet_anything(x->outlet, s_spatialData, 10, a);
}

static void spl_change(KelvaneHandle h, void *ctx, double dB, double dBA, double dBC, const double *octaves)
{
    baseline_object *x = ctx;
    (void)h;
    if (!started(x))
        return;
    t_atom a[13];
    set_float(&a[0], dB);
    set_float(&a[1], dBA);
    set_float(&a[2], dBC);
    for (int i = 0; i < 10; ++i)
        set_float(&a[3 + i], octaves[i]);
    outlet_anything(x->outlet, s_SPLChange, 13, a);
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
    return x;
}

static void destroy(void *x) { free(x); }

static void set_started(void *x, int on) { __atomic_store_n(&((baseline_object *)x)->started, on, __ATOMIC_RELAXED); }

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
    p->state_change = state_change;
    p->voltage_change = voltage_change;
    p->spatial_data = spatial_data;
    p->spl_change = spl_change;
    p->get_voltage = get_voltage;
    p->get_input_mode = get_input_mode;
    p->get_octaves = get_octaves;
    p->set_voltage_change_trigger = set_voltage_change_trigger;
}
