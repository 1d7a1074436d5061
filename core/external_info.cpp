#include "external.h"

kelvane::ExternalInfo kelvane_external_info{"", ""};

namespace kelvane {

void describe_external(const char *digest, const char *description)
{
    kelvane_external_info = {digest ? digest : "", description ? description : ""};
}

}  // namespace kelvane
