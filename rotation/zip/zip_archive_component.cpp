#include "rotation/zip/zip_archive_component.h"

#include <stdexcept>

#include "rotation/files/pending_file.h"
#include "rotation/zip/zip_format.h"

namespace zindle {
namespace {

// The file's own folder and name: a file in ".../scripts/" goes in as
// "scripts/<name>", the folder the game reads campaign definitions from.
std::string EntryName(const std::string& path) {
    auto IsSep = [](char c) { return c == '/' || c == kSeparator; };
    size_t end = path.size();
    size_t nameStart = end;
    while (nameStart > 0 && !IsSep(path[nameStart - 1])) --nameStart;
    if (nameStart == 0) return path;
    size_t folderEnd = nameStart - 1;
    size_t folderStart = folderEnd;
    while (folderStart > 0 && !IsSep(path[folderStart - 1])) --folderStart;
    std::string folder = path.substr(folderStart, folderEnd - folderStart);
    std::string name = path.substr(nameStart);
    if (folder.empty() || folder.back() == ':') return name;
    return folder + "/" + name;
}

}  // namespace

// Entry sizes are 32-bit without zip64; a larger file is read only this far
// (BuildZipArchive refuses it then).
constexpr size_t kMaxEntrySize = 0xFFFFFFFEu;

void ZipArchiveComponent::ArchivePath(const std::string& path) { archivePath_ = path; }

void ZipArchiveComponent::AddFile(const std::string& path) {
    if (archivePath_.empty()) throw ZipFailure("Could not make the package: no archive path was set");
    std::optional<std::string> data;
    try {
        data = files_.ReadIfExists(path, kMaxEntrySize);
    } catch (const FileFailure& f) {
        throw ZipFailure(FailureText("Could not read the file to pack", f.path(), f.reason()));
    }
    if (!data) throw ZipFailure(FailureText("Could not read the file to pack", path, "The file does not exist."));
    std::string archive;
    try {
        archive = BuildZipArchive({ZipEntry{EntryName(path), *data}}, DosTimeNow());
    } catch (const std::runtime_error& e) {
        throw ZipFailure(FailureText("Could not pack the file", path, e.what()));
    }
    try {
        PendingFile package(files_, archivePath_);
        package.StageBytes(archive);
        package.Commit();
    } catch (const FileFailure& f) {
        throw ZipFailure(FailureText("Could not write the package", f.path(), f.reason()));
    }
}

}  // namespace zindle
