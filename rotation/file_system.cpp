#include "file_system.h"

namespace zindle {

std::string FailureText(const std::string& what, const std::string& path, const std::string& reason) {
    return what + "\r\n" + path + "\r\n" + reason;
}

bool IsAscii(std::string_view text) {
    unsigned char any = 0;
    for (char c : text) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace zindle
