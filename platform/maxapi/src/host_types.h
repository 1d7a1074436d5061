// The interface's types for the host core: this host's are maxapi.h's, under their own names.
#pragma once

#include "maxapi.h"

#define KELVANE_HOST_TYPE(name) name
