#pragma once
// The map check's narrow view of the platform: a folder opened once, its
// packages (*.pk3) listed and opened relative to it (no path is walked again
// for each package), and one package read at given offsets. Opening shares
// the file with every other program, so a running server that holds it open
// goes on undisturbed. One implementation per platform
// (package_files_posix.cpp, package_files_win32.cpp); tests and the fuzz
// target read packages from memory instead (PackageBytes).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rotation/files/file_system.h"

namespace zindle {

class PackageFile {
public:
    virtual ~PackageFile() = default;
    virtual uint64_t Size() const = 0;
    // Exactly n bytes from offset into out. Throws FileFailure when they
    // cannot be read.
    virtual void ReadInto(uint64_t offset, char* out, size_t n) = 0;
    // The same, as a string.
    std::string ReadAt(uint64_t offset, size_t n) {
        std::string bytes(n, '\0');
        ReadInto(offset, bytes.data(), n);
        return bytes;
    }
};

// One opened folder.
class PackageFolder {
public:
    virtual ~PackageFolder() = default;
    // The names (not paths) of the ordinary files in the folder whose names
    // end in ".pk3", letter case ignored, in no particular order. Throws
    // FileFailure when the folder cannot be listed.
    virtual std::vector<std::string> ListPackages() = 0;
    // The package of that name in the folder. Throws FileFailure when it
    // cannot be opened.
    virtual std::unique_ptr<PackageFile> OpenPackage(const std::string& name) = 0;
};

// Where folders of packages are opened.
class PackageFolders {
public:
    virtual ~PackageFolders() = default;
    // dir ends in the separator. Throws FileFailure when it cannot be opened.
    virtual std::unique_ptr<PackageFolder> OpenFolder(const std::string& dir) = 0;
};

// The running platform's folders.
PackageFolders& SystemPackages();

// Exactly n bytes from offset into out, gathered by readSome(buffer, offset,
// count), which reads at most count bytes at offset and returns how many (0
// at the end of the file) or throws. Throws FileFailure naming path when the
// file ends early.
template <class ReadSome>
void ReadFully(const std::string& path, uint64_t offset, char* out, size_t n, ReadSome&& readSome);

// A package held in memory.
class PackageBytes : public PackageFile {
public:
    explicit PackageBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    void ReadInto(uint64_t offset, char* out, size_t n) override;

private:
    std::string bytes_;
};

template <class ReadSome>
void ReadFully(const std::string& path, uint64_t offset, char* out, size_t n, ReadSome&& readSome) {
    for (size_t done = 0; done < n;) {
        size_t got = readSome(out + done, offset + done, n - done);
        if (got == 0) throw FileFailure(path, "the file ended early");
        done += got;
    }
}

// True when the file name ends in ".pk3", letter case ignored.
bool IsPackageName(const std::string& name);

// True when the server deletes a package of that file name at start (and
// stops): the name holds a byte outside printable ASCII (32-126).
bool ServerDeletesPackageName(std::string_view name);

}  // namespace zindle
