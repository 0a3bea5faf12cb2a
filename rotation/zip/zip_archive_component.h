#pragma once
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/zip/zip_component.h"

namespace zindle {

// The zip component over zlib: writes a plain PKZIP archive (stored or deflated
// entries, no zip64, no encryption).
//
// AddFile writes the archive anew, holding that one file under its own folder's
// name ("<dir>/scripts/x.campaign" goes in as "scripts/x.campaign"). The archive
// is written beside its destination and moved into place when complete, so a
// failure leaves an earlier archive of that name as it was.
class ZipArchiveComponent : public ZipComponent {
public:
    // Reads the file and writes the archive through files.
    explicit ZipArchiveComponent(FileSystem& files = SystemFiles()) : files_(files) {}
    void ArchivePath(const std::string& path) override;
    void AddFile(const std::string& path) override;

private:
    FileSystem& files_;
    std::string archivePath_;
};

}  // namespace zindle
