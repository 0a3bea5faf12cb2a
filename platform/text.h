#pragma once
// UTF-8 <-> UTF-16 for the W forms of the Windows API, and the system's text
// for an error code.
#ifdef _WIN32
#include <string>

namespace zindle::platform {

// Invalid UTF-8 sequences become U+FFFD; the writer checks text with
// FileSystem::ToCodePage before it reaches a file.
std::wstring Widen(const std::string& utf8);
std::string Narrow(const std::wstring& utf16);
// The system's text for an error code (GetLastError), without the line end.
std::string SystemReason(unsigned long error);

}  // namespace zindle::platform
#endif
