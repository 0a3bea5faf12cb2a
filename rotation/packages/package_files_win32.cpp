// Packages on Windows: W forms throughout; a package is opened with every
// sharing flag, so a server that holds it open (for reading, or even for
// writing or deleting) is neither refused nor disturbed.
#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#include "platform/win32_handles.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"

namespace zindle {
namespace {

using platform::Narrow;
using platform::SystemReason;
using platform::UniqueFile;
using platform::Widen;

class Win32Package : public PackageFile {
public:
    Win32Package(HANDLE h, uint64_t size, std::string path) : file_(h), size_(size), path_(std::move(path)) {}
    uint64_t Size() const override { return size_; }
    void ReadInto(uint64_t offset, char* out, size_t n) override {
        ReadFully(path_, offset, out, n, [&](char* buffer, uint64_t pos, size_t count) -> size_t {
            OVERLAPPED at{};
            at.Offset = static_cast<DWORD>(pos & 0xFFFFFFFFu);
            at.OffsetHigh = static_cast<DWORD>(pos >> 32);
            DWORD want = count > (1u << 30) ? (1u << 30) : static_cast<DWORD>(count);
            DWORD got = 0;
            if (ReadFile(file_.get(), buffer, want, &got, &at)) return got;
            DWORD err = GetLastError();
            if (err == ERROR_HANDLE_EOF) return 0;
            throw FileFailure(path_, SystemReason(err));
        });
    }

private:
    UniqueFile file_;
    uint64_t size_;
    std::string path_;
};

class Win32Folder : public PackageFolder {
public:
    explicit Win32Folder(std::string dir) : dir_(std::move(dir)) {}
    std::vector<std::string> ListPackages() override {
        WIN32_FIND_DATAW found{};
        platform::UniqueFind find(
            FindFirstFileExW(Widen(dir_ + "*").c_str(), FindExInfoBasic, &found, FindExSearchNameMatch, nullptr, 0));
        std::vector<std::string> names;
        if (!find) {
            DWORD err = GetLastError();
            if (err == ERROR_FILE_NOT_FOUND) return names;
            throw FileFailure(dir_, SystemReason(err));
        }
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            // Listed by "*" and matched here on the long name: "*.pk3" would
            // also match names whose short 8.3 form alone ends in ".PK3".
            std::string name = Narrow(found.cFileName);
            if (IsPackageName(name)) names.push_back(name);
        } while (FindNextFileW(find.get(), &found));
        DWORD err = GetLastError();
        if (err != ERROR_NO_MORE_FILES) throw FileFailure(dir_, SystemReason(err));
        return names;
    }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& name) override {
        std::string path = dir_ + name;
        UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_RANDOM_ACCESS, nullptr));
        if (!file) throw FileFailure(path, SystemReason(GetLastError()));
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file.get(), &size)) throw FileFailure(path, SystemReason(GetLastError()));
        return std::make_unique<Win32Package>(file.release(), static_cast<uint64_t>(size.QuadPart), std::move(path));
    }

private:
    std::string dir_;  // with a separator
};

// CreateFileW takes no folder to open from: a package's path is the
// folder's followed by its name.
class Win32Packages : public PackageFolders {
public:
    std::unique_ptr<PackageFolder> OpenFolder(const std::string& dir) override {
        std::string withSeparator = dir;
        if (!withSeparator.empty() && withSeparator.back() != '\\' && withSeparator.back() != '/')
            withSeparator += '\\';
        return std::make_unique<Win32Folder>(std::move(withSeparator));
    }
};

}  // namespace

PackageFolders& SystemPackages() {
    static Win32Packages packages;
    return packages;
}

}  // namespace zindle
#endif
