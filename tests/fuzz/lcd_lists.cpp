// Any atoms as the list messages of a display: copy, writeBitmap and setCharacterBitmap are
// checked before any device call and never fill a buffer past its end, whatever they hold.
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

const char *const messages[] = {"copy", "writeBitmap", "setCharacterBitmap"};
const char *const fonts[] = {"LCD_FONT_USER1", "LCD_FONT_USER2", "LCD_FONT_6x8", "LCD_FONT_12x16", "LCD_FONT_NONE"};

t_atom any_atom(FuzzedDataProvider &input)
{
    t_atom a{};
    switch (input.ConsumeIntegralInRange(0, 7)) {
    case 0: atom_setlong(&a, input.ConsumeIntegral<t_atom_long>()); break;
    case 1: atom_setfloat(&a, input.ConsumeFloatingPoint<double>()); break;
    case 2: atom_setsym(&a, gensym(input.ConsumeRandomLengthString(16).c_str())); break;
    case 3: atom_setsym(&a, gensym(input.PickValueInArray(fonts))); break;
    default: atom_setlong(&a, input.ConsumeIntegralInRange<t_atom_long>(-2, 300)); break;
    }
    return a;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const char *message = input.PickValueInArray(messages);
    std::vector<t_atom> atoms;
    if (input.ConsumeBool()) {
        // A well-formed head, so that the pixel count and buffer checks are reached often.
        const long width = input.ConsumeIntegralInRange<long>(-3, 40);
        const long height = input.ConsumeIntegralInRange<long>(-3, 40);
        t_atom a{};
        if (message == messages[2]) {
            atom_setsym(&a, gensym(input.PickValueInArray(fonts)));
            atoms.push_back(a);
            atom_setlong(&a, input.ConsumeIntegral<t_atom_long>());
            atoms.push_back(a);
        } else {
            for (long v : {input.ConsumeIntegralInRange<long>(-5, 260), input.ConsumeIntegralInRange<long>(-5, 140), width, height}) {
                atom_setlong(&a, v);
                atoms.push_back(a);
            }
        }
        const long pixels = width * height + input.ConsumeIntegralInRange(-1, 1);
        for (long i = 0; i < pixels && i < 1100; ++i) {
            atom_setlong(&a, input.ConsumeIntegral<uint8_t>() - 1);
            atoms.push_back(a);
        }
    }
    while (input.remaining_bytes() > 0 && atoms.size() < 1100)
        atoms.push_back(any_atom(input));

    maxhost_send_atoms(fuzz::attached_lcd(), message, static_cast<long>(atoms.size()), atoms.data());
    return 0;
}
