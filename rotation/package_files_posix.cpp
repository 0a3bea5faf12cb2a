// Packages on POSIX systems: directory listing and pread on a read-only
// descriptor (nothing there locks a file against other readers).
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "file_system.h"
#include "package_source.h"
#include "platform/posix_handles.h"

namespace zindle {
namespace {

// The system's text for an errno value.
std::string Reason(int err) { return std::strerror(err); }

class PosixPackage : public PackageFile {
public:
    PosixPackage(int fd, uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    uint64_t Size() const override { return size_; }
    // ReadFully calls the lambda until n bytes are gathered; pread returning 0 at the end of the
    // file makes ReadFully throw. pread takes its offset per call and leaves the descriptor's
    // position alone, so no read depends on an earlier one. EINTR is retried.
    std::string ReadAt(uint64_t offset, size_t n) override {
        return ReadFully(path_, offset, n, [&](char* buffer, uint64_t at, size_t count) {
            for (;;) {
                ssize_t got = ::pread(fd_.get(), buffer, count, static_cast<off_t>(at));
                if (got >= 0) return static_cast<size_t>(got);
                if (errno != EINTR) throw FileFailure(path_, Reason(errno));
            }
        });
    }

private:
    platform::UniqueFd fd_;
    uint64_t size_;
    std::string path_;
};

class PosixPackages : public PackageFolder {
public:
    // Names come in readdir's order and are filtered by IsPackageName before any stat call, so
    // other files cost nothing more.
    std::vector<std::string> ListPackages(const std::string& dir) override {
        platform::UniqueDir d(::opendir(dir.c_str()));
        if (!d) throw FileFailure(dir, Reason(errno));
        std::vector<std::string> names;
        while (dirent* e = ::readdir(d.get())) {
            std::string name = e->d_name;
            if (!IsPackageName(name)) continue;
            bool regular = e->d_type == DT_REG;
            // stat follows a symbolic link, so a link to an ordinary file is listed and a dangling
            // link, failing stat, is not.
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {  // the entry does not say: ask
                struct stat st {};
                regular = ::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
            }
            if (regular) names.push_back(name);
        }
        return names;
    }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& path) override {
        platform::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd) throw FileFailure(path, Reason(errno));
        // Leaving the position at the end does no harm, as every read goes through pread with its
        // own offset.
        off_t size = ::lseek(fd.get(), 0, SEEK_END);  // cheaper than fstat, and all that is needed
        if (size < 0) throw FileFailure(path, Reason(errno));
        // release passes the descriptor to the package's own UniqueFd, so it is closed once, when
        // the package is destroyed.
        return std::make_unique<PosixPackage>(fd.release(), static_cast<uint64_t>(size), path);
    }
};

}  // namespace

// One instance for the whole program, created on first use.
PackageFolder& SystemPackages() {
    static PosixPackages packages;
    return packages;
}

}  // namespace zindle
#endif
