// Packages on POSIX systems: the folder held open, each package opened
// relative to it and read with pread on a read-only descriptor (nothing
// there locks a file against other readers).
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_handles.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"

namespace zindle {
namespace {

std::string Reason(int err) { return std::strerror(err); }

class PosixPackage : public PackageFile {
public:
    PosixPackage(int fd, uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    uint64_t Size() const override { return size_; }
    void ReadInto(uint64_t offset, char* out, size_t n) override {
        // The lambda makes one read attempt for ReadFully: pread at an absolute offset, so the
        // descriptor's own position is never moved. It retries when a signal interrupts it, and
        // returns 0 at end of file.
        ReadFully(path_, offset, out, n, [&](char* buffer, uint64_t at, size_t count) {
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

class PosixFolder : public PackageFolder {
public:
    PosixFolder(DIR* dir, std::string path) : dir_(dir), path_(std::move(path)) {}
    std::vector<std::string> ListPackages() override {
        // A second listing would otherwise start where the first one left off, at the end, and
        // return nothing.
        if (listed_) ::rewinddir(dir_.get());
        listed_ = true;
        std::vector<std::string> names;
        // readdir returns null both at the end and on an error; errno, cleared before each call,
        // is the only way to tell them apart.
        errno = 0;
        while (dirent* e = ::readdir(dir_.get())) {
            std::string name = e->d_name;
            if (!IsPackageName(name)) continue;
            bool regular = e->d_type == DT_REG;
            // DT_UNKNOWN comes from file systems that do not fill d_type; fstatat with flags 0
            // follows a link, so a link to a regular file is listed and a dangling one is dropped.
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {  // the entry does not say: ask
                struct stat st {};
                regular = ::fstatat(::dirfd(dir_.get()), name.c_str(), &st, 0) == 0 && S_ISREG(st.st_mode);
            }
            if (regular) names.push_back(name);
            errno = 0;
        }
        if (errno != 0) throw FileFailure(path_, Reason(errno));
        return names;
    }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& name) override {
        // O_CLOEXEC keeps the descriptor out of any child process started later.
        platform::UniqueFd fd(::openat(::dirfd(dir_.get()), name.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd) throw FileFailure(path_ + name, Reason(errno));
        off_t size = ::lseek(fd.get(), 0, SEEK_END);  // cheaper than fstat, and all that is needed
        if (size < 0) throw FileFailure(path_ + name, Reason(errno));
        // release hands the descriptor to PosixPackage, whose UniqueFd owns it from then on.
        return std::make_unique<PosixPackage>(fd.release(), static_cast<uint64_t>(size), path_ + name);
    }

private:
    platform::UniqueDir dir_;
    std::string path_;  // with the separator
    bool listed_ = false;
};

class PosixPackages : public PackageFolders {
public:
    std::unique_ptr<PackageFolder> OpenFolder(const std::string& dir) override {
        platform::UniqueDir d(::opendir(dir.c_str()));
        if (!d) throw FileFailure(dir, Reason(errno));
        // A trailing '/' is added so that path_ + name reads as a full path in FileFailure
        // messages; an empty dir is passed on unchanged.
        return std::make_unique<PosixFolder>(d.release(), dir.empty() || dir.back() == '/' ? dir : dir + '/');
    }
};

}  // namespace

PackageFolders& SystemPackages() {
    // A single instance, created on the first call and shared by every caller.
    static PosixPackages packages;
    return packages;
}

}  // namespace zindle
#endif
