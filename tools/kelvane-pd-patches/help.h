// The Pure Data help patch of an external, from its class model.
#pragma once

#include <class_model.h>

#include <string>
#include <vector>

namespace kelvane_pd {

// Writes `path`; returns false after printing why (a box that would cover another, a file
// that cannot be written). `related` names the externals for "see also"; `version` is the
// library's, for [pd META].
bool write_help(const std::string &path, const kelvane_model::ClassModel &c, const kelvane_model::Probe &probed,
                const std::vector<std::string> &related, const std::string &version);

}  // namespace kelvane_pd
