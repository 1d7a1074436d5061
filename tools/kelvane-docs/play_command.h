// The `play` subcommand of kelvane-docs.
#pragma once

#include <string>
#include <vector>

namespace kelvane_docs {

// `arguments`: EXTERNALS_DIR [--pictures DIR] PATCHER...; returns the exit status (1 on any problem).
int play_command(const std::vector<std::string> &arguments);

}  // namespace kelvane_docs
