// Texts from a patch reach the console as data: whatever '%' sequences they hold, the line
// shows them as they are, cut where the console's buffer ends.
#include "channel_object.h"
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::start_host();
    FuzzedDataProvider input(data, size);
    const int32_t code = input.ConsumeBool() ? 0 : input.ConsumeIntegral<int32_t>();
    std::string text = input.ConsumeRemainingBytesAsString();
    text = text.substr(0, text.find('\0'));  // a symbol's text ends at its first NUL

    kelvane::post_error(code, "unsupported argument: %s", text.c_str());
    std::string expected = ("unsupported argument: " + text).substr(0, 255);
    if (fuzz::last_line().compare(0, 6 + expected.size(), "post: " + expected) != 0)
        std::abort();

    object_post(nullptr, "%s", text.c_str());
    if (fuzz::last_line() != "post: " + text)
        std::abort();
    object_error(nullptr, "%s", text.c_str());
    if (fuzz::last_line() != "error: " + text)
        std::abort();
    return 0;
}
