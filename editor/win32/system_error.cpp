/*
 * Turns Windows error codes into text and builds the message a CreationFailure carries. That
 * message says what could not be made, then a line break, then the system's reason. ShowMessage
 * puts such a message in a box with one OK button.
 */
#include "editor/win32/system_error.h"

#include <utility>

#include "editor/win32/text.h"

namespace zindle::win32 {

std::wstring SystemMessage(DWORD error) { return Widen(SystemReason(error)); }

namespace {

std::wstring CreationText(const std::wstring& what, DWORD error) {
    // Some failures leave no error code behind; the box still says what failed.
    std::wstring reason = error ? SystemMessage(error) : L"The system gave no reason.";
    return L"Could not create " + what + L":\r\n" + reason;
}

}  // namespace

CreationFailure::CreationFailure(const std::wstring& what, DWORD error) : CreationFailure(CreationText(what, error)) {}

// what() holds the narrowed copy of the text and Text() the wide one, both from the same string.
CreationFailure::CreationFailure(std::wstring text) : std::runtime_error(Narrow(text)), text_(std::move(text)) {}

void ShowMessage(HWND owner, const std::wstring& text, const std::wstring& caption, UINT iconFlag) {
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | iconFlag);
}

}  // namespace zindle::win32
