/* Frequency counter channel class. The count is the number of pulses since the channel was
 * opened or last reset; the elapsed time (milliseconds) is measured over the same span. */
#ifndef KELVANE22_FREQUENCY_COUNTER_H
#define KELVANE22_FREQUENCY_COUNTER_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef void (*KelvaneFrequencyCounter_OnFrequencyChangeHandler)(KelvaneHandle channel, void *ctx, double frequency);
/* count and time_elapsed are what getCount and getTimeElapsed read at the moment of the event. */
typedef void (*KelvaneFrequencyCounter_OnCountChangeHandler)(KelvaneHandle channel, void *ctx, uint64_t count,
                                                              double time_elapsed);

KELVANE22_API int32_t KelvaneFrequencyCounter_create(KelvaneHandle *channel);
KELVANE22_API int32_t KelvaneFrequencyCounter_delete(KelvaneHandle *channel);

KELVANE22_API int32_t KelvaneFrequencyCounter_getDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneFrequencyCounter_setDataInterval(KelvaneHandle channel, uint32_t interval_ms);
KELVANE22_API int32_t KelvaneFrequencyCounter_getMinDataInterval(KelvaneHandle channel, uint32_t *interval_ms);
KELVANE22_API int32_t KelvaneFrequencyCounter_getMaxDataInterval(KelvaneHandle channel, uint32_t *interval_ms);

KELVANE22_API int32_t KelvaneFrequencyCounter_getMaxFrequency(KelvaneHandle channel, double *frequency);
KELVANE22_API int32_t KelvaneFrequencyCounter_getMaxFrequencyCutoff(KelvaneHandle channel, double *cutoff);
KELVANE22_API int32_t KelvaneFrequencyCounter_getMinFrequencyCutoff(KelvaneHandle channel, double *cutoff);

KELVANE22_API int32_t KelvaneFrequencyCounter_getCount(KelvaneHandle channel, uint64_t *count);
KELVANE22_API int32_t KelvaneFrequencyCounter_getTimeElapsed(KelvaneHandle channel, double *time_elapsed_ms);

/* Below the cutoff the input counts as still: the frequency reads 0. */
KELVANE22_API int32_t KelvaneFrequencyCounter_getFrequencyCutoff(KelvaneHandle channel, double *cutoff);
KELVANE22_API int32_t KelvaneFrequencyCounter_setFrequencyCutoff(KelvaneHandle channel, double cutoff);
KELVANE22_API int32_t KelvaneFrequencyCounter_getFrequency(KelvaneHandle channel, double *frequency);

KELVANE22_API int32_t KelvaneFrequencyCounter_getFilterType(KelvaneHandle channel, int32_t *filter_type);
KELVANE22_API int32_t KelvaneFrequencyCounter_setFilterType(KelvaneHandle channel, int32_t filter_type);
KELVANE22_API int32_t KelvaneFrequencyCounter_getPowerSupply(KelvaneHandle channel, int32_t *power_supply);
KELVANE22_API int32_t KelvaneFrequencyCounter_setPowerSupply(KelvaneHandle channel, int32_t power_supply);
KELVANE22_API int32_t KelvaneFrequencyCounter_getInputMode(KelvaneHandle channel, int32_t *input_mode);
KELVANE22_API int32_t KelvaneFrequencyCounter_setInputMode(KelvaneHandle channel, int32_t input_mode);

KELVANE22_API int32_t KelvaneFrequencyCounter_getEnabled(KelvaneHandle channel, int32_t *enabled);
KELVANE22_API int32_t KelvaneFrequencyCounter_setEnabled(KelvaneHandle channel, int32_t enabled);

/* Sets the count and the elapsed time back to 0. */
KELVANE22_API int32_t KelvaneFrequencyCounter_reset(KelvaneHandle channel);

KELVANE22_API int32_t KelvaneFrequencyCounter_setOnFrequencyChangeHandler(
    KelvaneHandle channel, KelvaneFrequencyCounter_OnFrequencyChangeHandler handler, void *ctx);
KELVANE22_API int32_t KelvaneFrequencyCounter_setOnCountChangeHandler(
    KelvaneHandle channel, KelvaneFrequencyCounter_OnCountChangeHandler handler, void *ctx);

#ifdef __cplusplus
}
#endif

#endif
