// The writer's files on POSIX systems. Text is written as the bytes it is
// (the system's 8-bit encoding is taken to be the program's own).
#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "file_system.h"

namespace zindle {
namespace {

std::string Reason(int err) { return std::strerror(err); }

// Owns a file descriptor so that no early return leaks it.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { if (fd_ >= 0) ::close(fd_); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { int fd = fd_; fd_ = -1; return fd; }

private:
    int fd_;
};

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
    std::string Finish() override {
        if (::fsync(fd_.get()) != 0) Fail(errno);
        if (::close(fd_.release()) != 0) Fail(errno);
        finished_ = true;
        return path_;
    }

private:
    void Discard() {
        if (fd_.get() >= 0) ::close(fd_.release());
        ::unlink(path_.c_str());
    }
    [[noreturn]] void Fail(int err) {
        Discard();
        finished_ = true;
        throw FileFailure(reportPath_, Reason(err));
    }
    Fd fd_;
    std::string path_, reportPath_;
    bool finished_ = false;
};

class PosixFiles : public FileSystem {
public:
    std::optional<std::string> ToCodePage(const std::string& utf8) override { return utf8; }

    bool NeedsNoConversion(std::string_view) const override { return true; }

    std::unique_ptr<TempFile> CreateTempBeside(const std::string& dest) override {
        for (int attempt = 0;; ++attempt) {
            std::string temp = dest + ".zindle-" + RandomSuffix() + ".tmp";
            int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd < 0) {
                if (errno == EEXIST && attempt < 100) continue;
                throw FileFailure(dest, Reason(errno));
            }
            return std::make_unique<PosixTempFile>(fd, temp, dest);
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
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (fd.get() < 0) {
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
