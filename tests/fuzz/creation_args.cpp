// Any atoms as the arguments of a channel box: the object is made or refused, never more.
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// One of each variant: error outlet or not, hub-port capable or not.
const char *const classes[] = {"KelvaneDigitalInput", "KelvaneDCMotor", "KelvaneRFID", "KelvaneSpatial"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::start_host();
    FuzzedDataProvider input(data, size);
    const char *cls = input.PickValueInArray(classes);
    std::vector<t_atom> atoms;
    std::vector<std::string> texts;
    while (input.remaining_bytes() > 0 && atoms.size() < 16) {
        t_atom a{};
        switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0: atom_setlong(&a, input.ConsumeIntegral<t_atom_long>()); break;
        case 1: atom_setfloat(&a, input.ConsumeFloatingPoint<double>()); break;
        default: atom_setsym(&a, gensym(input.ConsumeRandomLengthString(64).c_str())); break;
        }
        atoms.push_back(a);
    }
    if (maxhost_object *object = maxhost_create_atoms("x", cls, static_cast<long>(atoms.size()), atoms.data()))
        maxhost_free(object);
    kvsim_reset();
    return 0;
}
