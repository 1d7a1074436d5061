// Any text for a display's writeText, with any font name and position: the text is decoded
// into a fixed buffer and cut there, never written past it.
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

const char *const fonts[] = {"LCD_FONT_USER1", "LCD_FONT_USER2", "LCD_FONT_6x8", "LCD_FONT_12x16", "x"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    t_atom atoms[4]{};
    atom_setsym(&atoms[0], gensym(input.PickValueInArray(fonts)));
    atom_setlong(&atoms[1], input.ConsumeBool() ? input.ConsumeIntegral<t_atom_long>() : input.ConsumeIntegralInRange(-20, 260));
    atom_setlong(&atoms[2], input.ConsumeBool() ? input.ConsumeIntegral<t_atom_long>() : input.ConsumeIntegralInRange(-20, 140));
    std::string text = input.ConsumeRemainingBytesAsString();
    atom_setsym(&atoms[3], gensym(text.c_str()));

    maxhost_send_atoms(fuzz::attached_lcd(), "writeText", 4, atoms);
    return 0;
}
