#pragma once
// A file written to a temporary file beside its destination and only then
// moved into place. Until Commit succeeds an earlier file of that name stays
// as it was; a staged temporary file that is never committed is removed.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rotation/files/file_system.h"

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

    // Checks that the destination can be replaced, then writes the temporary
    // file: Stage and StageFrom write UTF-8 text in the code page (StageFrom
    // what produce hands to its sink, as a long script goes out in pieces);
    // StageBytes writes bytes as they are. Throws FileFailure.
    void Stage(std::string_view text);
    void StageFrom(const std::function<void(const TextSink&)>& produce);
    void StageBytes(std::string_view bytes);
    // Moves the staged file into place. Throws FileFailure (the staged file is
    // then removed by the destructor).
    void Commit();

private:
    void StageWith(const std::function<void(TempFile&)>& write);

    FileSystem& files_;
    std::string path_;
    std::string temp_;
    std::unique_ptr<TempFile> staged_;  // held until Commit, so the file counts as in use
};

}  // namespace zindle
