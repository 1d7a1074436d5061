// What the layer offers the per-external entry point.
#pragma once

// Records Pure Data's thread; called from the external's setup, on that thread.
void kelvane_pd_setup(void);
