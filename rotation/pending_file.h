#pragma once
// A text file that is collected in memory, written to a temporary file beside
// its destination, and only then moved into place. Until Commit succeeds an
// earlier file of that name stays as it was; a staged temporary file that is
// never committed is removed.
#include <string>

#include "file_system.h"

namespace zindle {

class PendingFile {
public:
    PendingFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& path() const { return path_; }
    // UTF-8 text; converted to the code page when staged.
    std::string& text() { return text_; }
    void Write(const std::string& text) { text_ += text; }

    // Checks that the destination can be replaced, converts the text and
    // writes the temporary file. Throws FileFailure.
    void Stage();
    // Moves the staged file into place. Throws FileFailure (the staged file is
    // then removed by the destructor).
    void Commit();

private:
    FileSystem& files_;
    std::string path_;
    std::string text_;
    std::string temp_;
};

}  // namespace zindle
