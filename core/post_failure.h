// The failure line that post_error and post_failure_code both post, formatted here once. Only
// their two files include it: each instantiates its own variant, so that the external without
// a channel, which links post_failure_code alone, never imports the library's descriptions.
#pragma once

#include "external.h"

#include <kelvane22/kelvane22.h>

#include <cstdarg>

namespace kelvane {

// Formats the caller's text and posts it with the code: "TEXT: 0xCODE", or WithDescription
// "TEXT: (0xCODE) DESCRIPTION" and for code 0 the text alone. Inlined into each caller, so
// that it costs what a body written out there would.
template <bool WithDescription>
[[gnu::always_inline]] inline void post_failure(int32_t code, const char *format, va_list args)
{
    char text[POST_BUFFER];
    vformat_text(text, sizeof text, format, args);
    if constexpr (WithDescription) {
        if (code == 0) {
            object_post(nullptr, "%s", text);
            return;
        }
        const char *description = nullptr;
        Kelvane_getErrorDescription(code, &description);
        object_post(nullptr, "%s: (0x%x) %s", text, static_cast<unsigned>(code),
                    description ? description : "(no description)");
    } else {
        object_post(nullptr, "%s: 0x%x", text, static_cast<unsigned>(code));
    }
}

}  // namespace kelvane
