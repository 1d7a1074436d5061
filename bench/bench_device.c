/* Device calls for timing: each reads or writes memory and nothing more, so that what a
 * handler adds around the call is what a benchmark sees. */
#include "bench_paths.h"

static double voltage = 2.5;
static double trigger;

int32_t BenchDevice_getVoltage(KelvaneHandle channel, double *out)
{
    (void)channel;
    *out = voltage;
    return 0;
}

int32_t BenchDevice_getInputMode(KelvaneHandle channel, int32_t *mode)
{
    (void)channel;
    *mode = 2;
    return 0;
}

int32_t BenchDevice_getOctaves(KelvaneHandle channel, double *octaves)
{
    (void)channel;
    for (int i = 0; i < 10; ++i)
        octaves[i] = 30.0 + i;
    return 0;
}

int32_t BenchDevice_setVoltageChangeTrigger(KelvaneHandle channel, double value)
{
    (void)channel;
    if (value < 0.0)
        return 0x33;
    trigger = value;
    return 0;
}

double BenchDevice_voltageChangeTrigger(void) { return trigger; }
