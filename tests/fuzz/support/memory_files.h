#pragma once
// The writer's files kept in memory, for fuzzing: no disk, and the whole state
// can be compared before and after a command. Its code page is Latin-1, so
// that text longer in UTF-8 than in the code page is measured as written.
#include <map>
#include <set>
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/packages/package_source.h"

namespace zindle::fuzz {

class MemoryFiles : public FileSystem {
public:
    std::map<std::string, std::string> files;  // full path -> bytes
    std::set<std::string> dirs;                // full paths, no trailing separator
    std::set<std::string> open;                // temporary files held by a live TempFile

    std::optional<std::string> ToCodePage(const std::string& utf8) override;
    bool NeedsNoConversion(std::string_view utf8) const override { return IsAscii(utf8); }
    std::unique_ptr<TempFile> CreateTempBeside(const std::string& dest) override;
    void CheckReplaceable(const std::string& dest) override;
    void Replace(const std::string& temp, const std::string& dest) override;
    std::optional<std::string> ReadIfExists(const std::string& path, size_t limit) override;
    void WriteNewFile(const std::string& path, const std::string& bytes) override;
    std::string MakePrivateTempDir() override;
    void MakeDir(const std::string& path) override;
    void RemoveDir(const std::string& path) override;
    void RemoveFile(const std::string& path) override;

private:
    void NeedFolder(const std::string& path);
    int nextPrivate_ = 0;
};

// The packages (*.pk3) among those files, where the map check reads a folder.
class MemoryPackages : public PackageFolders {
public:
    explicit MemoryPackages(MemoryFiles& files) : files_(files) {}
    std::unique_ptr<PackageFolder> OpenFolder(const std::string& dir) override;

private:
    MemoryFiles& files_;
};

}  // namespace zindle::fuzz
