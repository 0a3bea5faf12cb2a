// The writer's files on POSIX systems. Text is written as the bytes it is
// (the system's 8-bit encoding is taken to be the program's own).
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/posix_handles.h"
#include "rotation/files/file_system.h"

namespace zindle {
namespace {

std::string Reason(int err) { return std::strerror(err); }

using platform::UniqueDir;
using platform::UniqueFd;

bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// A file being written; on any failure, or when dropped unfinished, it is
// removed. reportPath is the path a failure names (the destination's).
class PosixTempFile : public TempFile {
public:
    PosixTempFile(int fd, std::string path, std::string reportPath)
        : fd_(fd), path_(std::move(path)), reportPath_(std::move(reportPath)) {}
    ~PosixTempFile() override {
        if (!finished_) Discard();
    }
    void Write(std::string_view bytes) override {
        if (!WriteAll(fd_.get(), bytes)) Fail(errno);
    }
    // The descriptor stays open (and its lock held) until the object goes,
    // so the file is not taken for an abandoned one before it is moved.
    std::string Finish() override {
        if (::fsync(fd_.get()) != 0) Fail(errno);
        finished_ = true;
        return path_;
    }

private:
    void Discard() {
        fd_.reset();
        ::unlink(path_.c_str());
    }
    [[noreturn]] void Fail(int err) {
        Discard();
        finished_ = true;
        throw FileFailure(reportPath_, Reason(err));
    }
    UniqueFd fd_;
    std::string path_, reportPath_;
    bool finished_ = false;
};

// True when path names the regular file open at fd.
bool SameFile(int fd, const std::string& path) {
    struct stat open, named;
    return ::fstat(fd, &open) == 0 && S_ISREG(open.st_mode) && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

// Removes the temporary files in folder that no running writer holds. Best
// effort: what cannot be looked at or removed stays.
void RemoveAbandonedTemps(const std::string& folder) {
    UniqueDir dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return;
    while (dirent* entry = ::readdir(dir.get())) {
        if (!IsTempName(entry->d_name)) continue;
        std::string path = folder + entry->d_name;
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
        if (!fd) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) continue;  // a running writer's
        if (SameFile(fd.get(), path)) ::unlink(path.c_str());
    }
}

class PosixFiles : public FileSystem {
public:
    std::optional<std::string> ToCodePage(const std::string& utf8) override { return utf8; }

    bool NeedsNoConversion(std::string_view) const override { return true; }

    // A writer holds an exclusive lock on its temporary file from creation
    // until it is moved or removed; the lock goes with the process, so a file
    // nobody holds a lock on was left by a writer that is gone.
    std::unique_ptr<TempFile> CreateTempBeside(const std::string& dest) override {
        const std::string folder = FolderOf(dest);
        RemoveAbandonedTemps(folder);
        for (int attempt = 0;; ++attempt) {
            std::string temp = TempNameIn(folder);
            UniqueFd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (!fd) {
                if (errno == EEXIST && attempt < 100) continue;
                throw FileFailure(dest, Reason(errno));
            }
            // Another write's clean-up may lock and remove the file between
            // the open and the lock; then the lock fails, or the name no
            // longer leads to this file, and another name is tried.
            if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 || !SameFile(fd.get(), temp)) {
                if (attempt < 100) continue;
                throw FileFailure(dest, "No temporary file could be made and locked beside it.");
            }
            return std::make_unique<PosixTempFile>(fd.release(), temp, dest);
        }
    }

    // Replacing needs only a writable directory (CreateTempBeside shows that)
    // and no directory standing where the file goes; an open file never
    // stands in the way here.
    void CheckReplaceable(const std::string& dest) override {
        struct stat st;
        if (::stat(dest.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) throw FileFailure(dest, Reason(EISDIR));
    }

    void Replace(const std::string& temp, const std::string& dest) override {
        // The temporary file's data is on disk already (Finish), so the
        // rename shows either the old file or the whole new one. The
        // directory is not flushed as well: that would only make the new
        // name durable sooner, at the cost of a journal commit per write.
        if (::rename(temp.c_str(), dest.c_str()) != 0) throw FileFailure(dest, Reason(errno));
    }

    std::optional<std::string> ReadIfExists(const std::string& path, size_t limit) override {
        UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd) {
            if (errno == ENOENT) return std::nullopt;
            throw FileFailure(path, Reason(errno));
        }
        std::string out;
        char buf[65536];
        for (;;) {
            if (out.size() > limit) break;
            ssize_t n = ::read(fd.get(), buf, sizeof buf);
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileFailure(path, Reason(errno));
            }
            if (n == 0) break;
            out.append(buf, static_cast<size_t>(n));
        }
        if (out.size() > limit) out.resize(limit + 1);
        return out;
    }

    void WriteNewFile(const std::string& path, const std::string& bytes) override {
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) throw FileFailure(path, Reason(errno));
        PosixTempFile file(fd, path, path);
        file.Write(bytes);
        file.Finish();
    }

    std::string MakePrivateTempDir() override {
        const char* base = std::getenv("TMPDIR");
        std::string dir = (base && *base) ? base : "/tmp";
        if (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        std::string templ = dir + "/zindle-XXXXXX";
        if (::mkdtemp(templ.data()) == nullptr) throw FileFailure(dir, Reason(errno));
        return templ;
    }

    void MakeDir(const std::string& path) override {
        if (::mkdir(path.c_str(), 0700) != 0) throw FileFailure(path, Reason(errno));
    }
    void RemoveDir(const std::string& path) override {
        if (::rmdir(path.c_str()) != 0) throw FileFailure(path, Reason(errno));
    }
    void RemoveFile(const std::string& path) override {
        if (::unlink(path.c_str()) != 0) throw FileFailure(path, Reason(errno));
    }
};

}  // namespace

FileSystem& SystemFiles() {
    static PosixFiles files;
    return files;
}

std::string LowerCaseText(const std::string& utf8) {
    std::string out = utf8;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace zindle
#endif
