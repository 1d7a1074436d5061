// The interface's types under the names the host core uses: this host's are maxapi.h's own.
#pragma once

#include "maxapi.h"

namespace kelvane::host_core {
using Atom = t_atom;
using Symbol = t_symbol;
using Object = t_object;
using Method = method;
}  // namespace kelvane::host_core
