#include "pending_file.h"

namespace zindle {

PendingFile::~PendingFile() {
    if (temp_.empty()) return;
    try {
        files_.RemoveFile(temp_);
    } catch (const FileFailure&) {
        // Nothing more can be done from a destructor; the failure that
        // brought us here is the one being reported.
    }
}

void PendingFile::Stage() {
    files_.CheckReplaceable(path_);
    std::optional<std::string> bytes = files_.ToCodePage(text_);
    if (!bytes) throw FileFailure(path_, "The text holds characters that the system's code page cannot write.");
    temp_ = files_.WriteTempBeside(path_, *bytes);
}

void PendingFile::Commit() {
    files_.Replace(temp_, path_);
    temp_.clear();
}

}  // namespace zindle
