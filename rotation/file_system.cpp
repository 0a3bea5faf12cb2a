#include "file_system.h"

namespace zindle {

std::string FailureText(const std::string& what, const std::string& path, const std::string& reason) {
    return what + "\r\n" + path + "\r\n" + reason;
}

}  // namespace zindle
