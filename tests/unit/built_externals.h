// The externals of this build, as the unit tests that go through all of them find them.
#pragma once

#include <maxhost.h>

#include <sstream>
#include <string>
#include <vector>

// Every external's name, in the build's order.
inline std::vector<std::string> external_names()
{
    std::vector<std::string> names;
    std::istringstream words(KELVANE_EXTERNAL_NAMES);
    for (std::string name; words >> name;)
        names.push_back(name);
    return names;
}

// The file the host loads the external `name` from.
inline std::string external_file(const std::string &name)
{
    return std::string(KELVANE_EXTERNALS_DIR) + "/" + name + maxhost_external_suffix();
}
