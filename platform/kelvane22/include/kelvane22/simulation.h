/* Control interface of the simulated device library, for tests, scripts and demos.
 * Channels are named by their id: 1 for the first channel created, 2 for the next, ... */
#ifndef KELVANE22_SIMULATION_H
#define KELVANE22_SIMULATION_H

#include "kelvane22.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Deterministic mode (the default): no library threads; attach, detach, error events, data
 * events and async completions happen only when asked for below. Live mode: a library thread
 * attaches opened channels, sends data events at each channel's data interval and completes
 * async calls shortly after they are made. */
KELVANE22_API void kvsim_set_live(int live);

/* Stepped mode: live mode's behaviour without its thread, for a player that must give the same
 * answer on a busy machine. The library's clock then stands still but in kvsim_step, which moves
 * it on by `ms` and does at once, on the calling thread, what the live thread would have done by
 * then. Switching stepped mode on ends live mode; kvsim_set_live(1) ends stepped mode. kvsim_step
 * returns -1, doing nothing, outside stepped mode. */
KELVANE22_API void kvsim_set_stepped(int stepped);
KELVANE22_API int kvsim_step(double ms);

/* Forgets every channel, every pending failure and the network server list; ids start again at 1. */
KELVANE22_API void kvsim_reset(void);

/* Receives one line per device call with its arguments and result ("call: ..."). */
typedef void (*kvsim_trace_sink)(const char *line, void *context);
KELVANE22_API void kvsim_set_trace(kvsim_trace_sink sink, void *context);

/* The id the next created channel will get; 0 means no channel with that id exists. */
KELVANE22_API int kvsim_next_channel_id(void);
KELVANE22_API int kvsim_channel_exists(int id);

/* Each returns 0 on success, or -1 with a reason in `why` (may be null). */
KELVANE22_API int kvsim_attach(int id, char *why, size_t why_size);
KELVANE22_API int kvsim_detach(int id, char *why, size_t why_size);
KELVANE22_API int kvsim_error_event(int id, int32_t code, const char *description, char *why, size_t why_size);
/* `values` are the event's values as words separated by blanks, in the handler's order. A value
 * that its property or the handler's parameter cannot hold is refused, and nothing happens. */
KELVANE22_API int kvsim_data_event(int id, const char *event, const char *values, char *why, size_t why_size);
/* Completes the channel's oldest pending async call with `result`. */
KELVANE22_API int kvsim_complete_async(int id, int32_t result, char *why, size_t why_size);
/* The next call of `function` (e.g. "Kelvane_open") returns `code` without doing anything. */
KELVANE22_API int kvsim_fail_next(const char *function, int32_t code, char *why, size_t why_size);
/* Sets a property as the device would report it, past the limits its setter keeps; an
 * enumeration value may be given by name. Refuses a number that the property's type does not
 * hold, and a property that is the simulation's own state. */
KELVANE22_API int kvsim_set_property(int id, const char *property, const char *value, char *why, size_t why_size);

/* Hands the network server list to `sink`, one line per server in the order they were added
 * and then one for discovery. A password is never shown, only whether one is set. */
KELVANE22_API void kvsim_list_servers(kvsim_trace_sink sink, void *context);

/* The screen of an LCD channel as it shows now: its width and height in pixels, and, when
 * `pixels` is not null, one byte per pixel row by row from the top left (1 on, 0 off) into
 * `pixels`, which holds `size` bytes. */
KELVANE22_API int kvsim_screen(int id, int *width, int *height, uint8_t *pixels, size_t size, char *why,
                               size_t why_size);

/* For checks of the library's tables: the identity each simulated channel class declares beside
 * its own code, in the order the classes registered (index from 0). Returns 0, or -1 past the
 * last class. */
typedef struct kvsim_identity {
    const char *class_name;          /* "DigitalInput": its calls are KelvaneDigitalInput_... */
    int32_t channel_class;
    const char *channel_class_enum;  /* its name in the "ChannelClass" enumeration */
    const char *channel_class_name;
    int32_t device_class;
    const char *device_class_name;
    int32_t device_id;
    const char *device_id_enum;      /* its name in the "DeviceID" enumeration */
    const char *device_name;
    const char *device_sku;
} kvsim_identity;
KELVANE22_API int kvsim_class_identity(int index, kvsim_identity *out);

/* For checks of what an external offers: the tables of class `class_index` (as counted by
 * kvsim_class_identity): the name of each property ("DataInterval"; not the simulation's own
 * state), of each data event ("StateChange") and of each action, a call that neither reads nor
 * sets a property ("addPositionOffset": KelvaneStepper_addPositionOffset), from 0. Each returns
 * 0, or -1 past the last. */
KELVANE22_API int kvsim_class_property(int class_index, int index, const char **name);
KELVANE22_API int kvsim_class_event(int class_index, int index, const char **name);
KELVANE22_API int kvsim_class_action(int class_index, int index, const char **name);
/* Whether the library exports a device function of that name ("KelvaneStepper_getPosition"). */
KELVANE22_API int kvsim_library_exports(const char *function);
/* The one table of device classes: the name in words of device class `device_class`
 * ("Sensor"), which every identity must give with its number; null for a number it lacks. */
KELVANE22_API const char *kvsim_device_class_name(int32_t device_class);

/* Every named value of every enumeration, in registration order: its type ("ChannelClass"),
 * value and name. Returns 0, or -1 past the last. */
KELVANE22_API int kvsim_enum_entry(int index, const char **type, int32_t *value, const char **name);

#ifdef __cplusplus
}
#endif

#endif
