// Pure Data's entry into an external, <Name>_setup (the name comes from the build): the layer
// records Pure Data's thread, runs the external's own entry, which creates its class, and reads
// the external's record.
#include "kelvane_pd_layer.h"

extern "C" int kelvane_pd_main(void);
extern "C" kelvane_external_record kelvane_external_info;

extern "C" __attribute__((visibility("default"))) void KELVANE_PD_SETUP(void)
{
    kelvane_pd_setup(&kelvane_pd_main, &kelvane_external_info);
}
