#pragma once
// COM on the one owner type: an interface pointer, and COM for a thread.
#ifdef _WIN32
#include <objbase.h>

#include "platform/unique_handle.h"

namespace zindle::platform {

template <typename Interface>
struct ComTraits {
    static Interface* invalid() { return nullptr; }
    static void close(Interface* p) { p->Release(); }
};
template <typename Interface>
using ComRef = UniqueHandle<Interface*, ComTraits<Interface>>;

// Held while CoInitializeEx succeeded for this thread.
struct ComScopeTraits {
    static bool invalid() { return false; }
    static void close(bool) { CoUninitialize(); }
};
using ComScope = UniqueHandle<bool, ComScopeTraits>;
// COM for the calling thread, unless the thread already has it in another
// mode (then that one serves and nothing is held).
inline ComScope EnterCom(DWORD mode) { return ComScope(SUCCEEDED(CoInitializeEx(nullptr, mode))); }

}  // namespace zindle::platform
#endif
