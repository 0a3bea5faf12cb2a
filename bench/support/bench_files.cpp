/*
 * Writes a byte string to a file in two ways that serve as yardsticks for the benchmarks: a plain
 * overwrite, flushed to disk or not, and a write to a new file beside the target that is flushed
 * and then renamed over it. Both go through WriteFileAt, which opens the file, writes it with one
 * call, flushes it when asked and closes it through a handle wrapper. Any step that fails throws
 * through Fail, which adds the system's reason for the last error.
 */
#include "bench/support/bench_files.h"

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#include "platform/win32_handles.h"
#else
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/posix_handles.h"
#endif

namespace zindle::bench {
namespace {

// The error is read here, before anything else can change GetLastError or errno, and the message
// is built as what, path, then the system's reason.
[[noreturn]] void Fail(const std::string& what, const std::string& path) {
#ifdef _WIN32
    throw std::runtime_error(what + " " + path + ": " + platform::SystemReason(GetLastError()));
#else
    throw std::runtime_error(what + " " + path + ": " + std::strerror(errno));
#endif
}

// Opens path for writing (new only, or truncated), writes bytes, flushes
// when asked and closes.
void WriteFileAt(const std::string& path, const std::string& bytes, bool flush, bool createNew) {
#ifdef _WIN32
    platform::UniqueFile file(CreateFileW(platform::Widen(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                          createNew ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) Fail("cannot open", path);
    DWORD written = 0;
    // There is one write call and no retry, so a short write counts as a failure and the rest is
    // not written.
    if (!WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        Fail("cannot write", path);
    if (flush && !FlushFileBuffers(file.get())) Fail("cannot flush", path);
#else
    // When createNew is set, O_EXCL makes an existing file fail the open instead of being emptied;
    // otherwise O_TRUNC empties it. The 0666 mode is narrowed by the process umask.
    platform::UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (createNew ? O_EXCL : O_TRUNC), 0666));
    if (!fd) Fail("cannot open", path);
    if (::write(fd.get(), bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) Fail("cannot write", path);
    if (flush && ::fsync(fd.get()) != 0) Fail("cannot flush", path);
#endif
}

}  // namespace

void PlainWrite(const std::string& path, const std::string& bytes, bool flush) {
    WriteFileAt(path, bytes, flush, false);
}

void SafeWrite(const std::string& path, const std::string& bytes) {
    // The temporary file is opened as new only, so a ".new" file left behind by an earlier failed
    // call makes this call fail at the open.
    const std::string temp = path + ".new";
    WriteFileAt(temp, bytes, true, true);
#ifdef _WIN32
    if (!MoveFileExW(platform::Widen(temp).c_str(), platform::Widen(path).c_str(), MOVEFILE_REPLACE_EXISTING))
        Fail("cannot rename over", path);
#else
    // The rename replaces path in one step, so a reader finds either the old file or the whole new
    // one, and the flush before it puts the new bytes on disk first.
    if (::rename(temp.c_str(), path.c_str()) != 0) Fail("cannot rename over", path);
#endif
}

}  // namespace zindle::bench
