/*
 * Converts between UTF-8 and UTF-16 with the two-call pattern of the Windows conversion functions,
 * and turns an error code into the system's text for it.
 */
#ifdef _WIN32
#include "platform/text.h"

#include <windows.h>

#include "platform/win32_handles.h"

namespace zindle::platform {

std::wstring Widen(const std::string& utf8) {
    if (utf8.empty()) return {};
    // The first call, with no buffer, gives the number of UTF-16 units needed; the second fills a
    // string of that size. Empty input returns early because a zero length would make the call
    // fail.
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Narrow(const std::wstring& utf16) {
    if (utf16.empty()) return {};
    int n = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), out.data(), n, nullptr, nullptr);
    return out;
}

std::string SystemReason(unsigned long error) {
    UniqueLocalMemory buffer;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // through put(), so UniqueLocalMemory frees it with LocalFree.
    DWORD n =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(buffer.put()), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(static_cast<const wchar_t*>(buffer.get()), n) : std::wstring();
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    if (text.empty()) return "System error " + std::to_string(error);
    return Narrow(text);
}

}  // namespace zindle::platform
#endif
