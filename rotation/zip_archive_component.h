#pragma once
#include <string>

#include "zip_component.h"

namespace zindle {

// The zip component over zlib: writes a plain PKZIP archive (stored or deflated
// entries, no zip64, no encryption).
class ZipArchiveComponent : public ZipComponent {
public:
    void ArchivePath(const std::string& path) override;
    void AddFile(const std::string& path) override;

private:
    std::string archivePath_;
};

}  // namespace zindle
