// Pure Data's entry into an external, <Name>_setup (the name comes from the build): records
// Pure Data's thread, then runs the external's own entry, which creates its class.
#include "kelvane_pd_layer.h"

extern "C" int kelvane_pd_main(void);

extern "C" __attribute__((visibility("default"))) void KELVANE_PD_SETUP(void)
{
    kelvane_pd_setup();
    kelvane_pd_main();
}
