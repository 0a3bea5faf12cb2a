#pragma once
// A text file written to a temporary file beside its destination and only
// then moved into place. Until Commit succeeds an earlier file of that name
// stays as it was; a staged temporary file that is never committed is removed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "file_system.h"

namespace zindle {

class PendingFile {
public:
    // Receives the text, UTF-8, in pieces that each end at a line end.
    using TextSink = std::function<void(std::string_view)>;

    PendingFile(FileSystem& files, std::string path) : files_(files), path_(std::move(path)) {}
    ~PendingFile();
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    const std::string& path() const { return path_; }
    // Collects text for Stage.
    void Write(const std::string& text) { text_ += text; }

    // Checks that the destination can be replaced, then writes the text into
    // the temporary file in the code page: Stage what Write collected,
    // StageFrom what produce hands to its sink (a long script goes out in
    // pieces). Throws FileFailure.
    void Stage();
    void StageFrom(const std::function<void(const TextSink&)>& produce);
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
