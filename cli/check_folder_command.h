#pragma once
// zindle-cli --check DIR: the folder check's findings, one line each, then a
// summary line.
#include <ostream>
#include <string>

namespace zindle {

// Exit code 0 when no error was found (warnings allowed), 1 when at least
// one was, 2 when dir cannot be listed.
int CheckFolderCommand(const std::string& dir, std::ostream& out, std::ostream& err);

}  // namespace zindle
