// Any text typed into a box, then any message with any words sent to what it made.
#include "fuzz_host.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::start_host();
    FuzzedDataProvider input(data, size);
    std::string box = input.ConsumeRandomLengthString(256);
    std::string message = input.ConsumeRandomLengthString(64);
    std::string words = input.ConsumeRemainingBytesAsString();
    if (maxhost_object *object = maxhost_create("x", box.c_str())) {
        maxhost_send(object, message.c_str(), words.c_str());
        maxhost_free(object);
    }
    kvsim_reset();
    return 0;
}
