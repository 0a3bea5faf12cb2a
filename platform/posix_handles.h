#pragma once
// POSIX kinds of handle on the one owner type.
#ifndef _WIN32
#include <dirent.h>
#include <unistd.h>

#include "platform/unique_handle.h"

namespace zindle::platform {

struct FdTraits {
    static int invalid() { return -1; }
    static void close(int fd) { ::close(fd); }
};
struct DirTraits {
    static DIR* invalid() { return nullptr; }
    static void close(DIR* d) { ::closedir(d); }
};

using UniqueFd = UniqueHandle<int, FdTraits>;
using UniqueDir = UniqueHandle<DIR*, DirTraits>;

}  // namespace zindle::platform
#endif
