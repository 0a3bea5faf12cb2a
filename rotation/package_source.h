#pragma once
// The map check's narrow view of the platform: the packages (*.pk3) of a
// folder, and one package opened for reading at given offsets. Opening shares
// the file with every other program, so a running server that holds it open
// goes on undisturbed. One implementation per platform
// (package_files_posix.cpp, package_files_win32.cpp); tests and the fuzz
// target read packages from memory instead (PackageBytes).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "file_system.h"

namespace zindle {

class PackageFile {
public:
    virtual ~PackageFile() = default;
    virtual uint64_t Size() const = 0;
    // Exactly n bytes from offset. Throws FileFailure when they cannot be read.
    virtual std::string ReadAt(uint64_t offset, size_t n) = 0;
};

class PackageFolder {
public:
    virtual ~PackageFolder() = default;
    // The names (not paths) of the ordinary files in dir whose names end in
    // ".pk3", letter case ignored, in no particular order. Throws FileFailure
    // when the folder cannot be listed.
    virtual std::vector<std::string> ListPackages(const std::string& dir) = 0;
    // Throws FileFailure when the file cannot be opened.
    virtual std::unique_ptr<PackageFile> OpenPackage(const std::string& path) = 0;
};

// The running platform's packages.
PackageFolder& SystemPackages();

// Exactly n bytes from offset, gathered by readSome(buffer, offset, count),
// which reads at most count bytes at offset and returns how many (0 at the
// end of the file) or throws. Throws FileFailure naming path when the file
// ends early.
template <class ReadSome>
std::string ReadFully(const std::string& path, uint64_t offset, size_t n, ReadSome&& readSome);

// A package held in memory.
class PackageBytes : public PackageFile {
public:
    explicit PackageBytes(std::string bytes) : bytes_(std::move(bytes)) {}
    uint64_t Size() const override { return bytes_.size(); }
    std::string ReadAt(uint64_t offset, size_t n) override;

private:
    std::string bytes_;
};

template <class ReadSome>
std::string ReadFully(const std::string& path, uint64_t offset, size_t n, ReadSome&& readSome) {
    std::string out(n, '\0');
    for (size_t done = 0; done < n;) {
        size_t got = readSome(&out[done], offset + done, n - done);
        if (got == 0) throw FileFailure(path, "the file ended early");
        done += got;
    }
    return out;
}

// True when the file name ends in ".pk3", letter case ignored.
bool IsPackageName(const std::string& name);

}  // namespace zindle
