/* The paths a benchmark times, as a module hands them out: the handler kinds of the core in
 * one module, their hand-written counterparts in another. Every entry that a module does not
 * have is null. An event handler queues its message in the object's queue; the object's clock
 * sends the queue. */
#ifndef KELVANE_BENCH_PATHS_H
#define KELVANE_BENCH_PATHS_H

#include <kelvane22/kelvane22.h>

#ifdef __cplusplus
extern "C" {
#endif

#define BENCH_EXPORT __attribute__((visibility("default")))

typedef struct bench_paths {
    void *(*create)(void);
    void (*destroy)(void *object);
    void (*set_started)(void *object, int started);  /* as "start" and "stop" do */
    void *(*clock_of)(void *object);                 /* the clock whose function sends the queue */
    void (*state_change)(KelvaneHandle, void *, int32_t);
    void (*voltage_change)(KelvaneHandle, void *, double);
    void (*spatial_data)(KelvaneHandle, void *, const double *, const double *, const double *, double);
    void (*spl_change)(KelvaneHandle, void *, double, double, double, const double *);
    void (*get_voltage)(void *object);
    void (*get_input_mode)(void *object);
    void (*get_octaves)(void *object);
    void (*set_voltage_change_trigger)(void *object, double);
    void (*post_error)(int32_t code);
} bench_paths;

BENCH_EXPORT void bench_external_paths(bench_paths *paths);
BENCH_EXPORT void bench_baseline_paths(bench_paths *paths);

/* The device calls both modules make: values kept in memory, no simulation. */
BENCH_EXPORT int32_t BenchDevice_getVoltage(KelvaneHandle channel, double *voltage);
BENCH_EXPORT int32_t BenchDevice_getInputMode(KelvaneHandle channel, int32_t *mode);
BENCH_EXPORT int32_t BenchDevice_getOctaves(KelvaneHandle channel, double *octaves);
BENCH_EXPORT int32_t BenchDevice_setVoltageChangeTrigger(KelvaneHandle channel, double trigger);
BENCH_EXPORT double BenchDevice_voltageChangeTrigger(void);

#ifdef __cplusplus
}
#endif

#endif
