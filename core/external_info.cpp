#include "external.h"

kelvane_external_record kelvane_external_info{};

namespace kelvane {

void describe_external(const kelvane_external_record &record) { kelvane_external_info = record; }

}  // namespace kelvane
