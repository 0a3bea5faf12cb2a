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

namespace zindle {
namespace {

std::string Reason(int err) { return std::strerror(err); }

class PosixPackage : public PackageFile {
public:
    PosixPackage(int fd, uint64_t size, std::string path) : fd_(fd), size_(size), path_(std::move(path)) {}
    ~PosixPackage() override { ::close(fd_); }
    PosixPackage(const PosixPackage&) = delete;
    PosixPackage& operator=(const PosixPackage&) = delete;
    uint64_t Size() const override { return size_; }
    std::string ReadAt(uint64_t offset, size_t n) override {
        std::string out(n, '\0');
        size_t done = 0;
        while (done < n) {
            ssize_t got = ::pread(fd_, &out[done], n - done, static_cast<off_t>(offset + done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw FileFailure(path_, Reason(errno));
            if (got == 0) throw FileFailure(path_, "the file ended early");
            done += static_cast<size_t>(got);
        }
        return out;
    }

private:
    int fd_;
    uint64_t size_;
    std::string path_;
};

class PosixPackages : public PackageFolder {
public:
    std::vector<std::string> ListPackages(const std::string& dir) override {
        DIR* d = ::opendir(dir.c_str());
        if (!d) throw FileFailure(dir, Reason(errno));
        std::vector<std::string> names;
        while (dirent* e = ::readdir(d)) {
            std::string name = e->d_name;
            if (!IsPackageName(name)) continue;
            bool regular = e->d_type == DT_REG;
            if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {  // the entry does not say: ask
                struct stat st {};
                regular = ::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
            }
            if (regular) names.push_back(name);
        }
        ::closedir(d);
        return names;
    }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& path) override {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw FileFailure(path, Reason(errno));
        off_t size = ::lseek(fd, 0, SEEK_END);  // cheaper than fstat, and all that is needed
        if (size < 0) {
            int err = errno;
            ::close(fd);
            throw FileFailure(path, Reason(err));
        }
        return std::make_unique<PosixPackage>(fd, static_cast<uint64_t>(size), path);
    }
};

}  // namespace

PackageFolder& SystemPackages() {
    static PosixPackages packages;
    return packages;
}

}  // namespace zindle
#endif
