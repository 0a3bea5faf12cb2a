#pragma once
#include <stdexcept>
#include <string>

namespace zindle {

// A failed zip step: what failed, the path and the system's reason, ready to show.
class ZipFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The writer's narrow interface to the zip control that makes a campaign package.
// Paths are UTF-8. Both members throw ZipFailure when they cannot do their job.
class ZipComponent {
public:
    virtual ~ZipComponent() = default;
    // Names the archive that the next AddFile writes.
    virtual void ArchivePath(const std::string& path) = 0;
    // When it returns, a zip archive exists at the archive path and holds the
    // file; the component no longer needs the file.
    virtual void AddFile(const std::string& path) = 0;
};

}  // namespace zindle
