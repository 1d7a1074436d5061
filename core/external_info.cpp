#include "external.h"

kelvane::ExternalInfo kelvane_external_info{"", "", ""};

namespace kelvane {

void describe_external(const char *digest, const char *description, const char *events)
{
    kelvane_external_info = {digest ? digest : "", description ? description : "", events ? events : ""};
}

}  // namespace kelvane
