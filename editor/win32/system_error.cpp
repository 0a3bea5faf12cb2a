#include "editor/win32/system_error.h"

#include "editor/win32/text.h"

namespace zindle::win32 {

std::wstring SystemMessage(DWORD error) { return Widen(SystemReason(error)); }

void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT iconFlag) {
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | iconFlag);
}

}  // namespace zindle::win32
