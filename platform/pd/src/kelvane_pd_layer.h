// What the layer offers the per-external entry point.
#pragma once

// The layer is one shared library; only its kelvane_pd_* functions leave it (layer.map).
#define KELVANE_PD_LAYER_API __attribute__((visibility("default")))

// Records Pure Data's thread (once for the process); called from each external's setup.
extern "C" KELVANE_PD_LAYER_API void kelvane_pd_setup(void);
