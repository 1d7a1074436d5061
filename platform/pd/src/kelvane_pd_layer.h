// What the layer offers the per-external entry point.
#pragma once

#include <external_record.h>

// The layer is one shared library; only its kelvane_pd_* functions leave it (layer.map).
#define KELVANE_PD_LAYER_API __attribute__((visibility("default")))

// Records Pure Data's thread (once for the process), runs the external's main and keeps the
// record main filled in with the classes it made; called from each external's setup.
extern "C" KELVANE_PD_LAYER_API void kelvane_pd_setup(int (*entry)(void), const kelvane_external_record *record);
