/*
 * Carries one file through stage, then commit. StageWith checks the destination, creates a
 * temporary file beside it, lets the caller write, finishes it, and keeps the TempFile alive so
 * clean-up never takes it for abandoned. Commit renames it over the destination. A non-empty temp_
 * marks a staged file not yet moved, which the destructor removes.
 */
#include "rotation/files/pending_file.h"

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

void PendingFile::Stage(std::string_view text) {
    StageFrom([text](const TextSink& sink) { sink(text); });
}

void PendingFile::StageFrom(const std::function<void(const TextSink&)>& produce) {
    StageWith([&](TempFile& file) {
        produce([&](std::string_view utf8) {
            // Each piece is converted separately. Pieces end at line ends, so no multibyte
            // character is split between two calls.
            if (files_.NeedsNoConversion(utf8)) return file.Write(utf8);
            std::optional<std::string> bytes = files_.ToCodePage(std::string(utf8));
            if (!bytes) throw FileFailure(path_, "The text holds characters that the system's code page cannot write.");
            file.Write(*bytes);
        });
    });
}

void PendingFile::StageBytes(std::string_view bytes) {
    StageWith([bytes](TempFile& file) { file.Write(bytes); });
}

void PendingFile::StageWith(const std::function<void(TempFile&)>& write) {
    files_.CheckReplaceable(path_);
    std::unique_ptr<TempFile> file = files_.CreateTempBeside(path_);
    write(*file);
    // If write or Finish throws, the TempFile removes its own file and temp_ stays empty.
    temp_ = file->Finish();
    staged_ = std::move(file);
}

void PendingFile::Commit() {
    files_.Replace(temp_, path_);
    // Cleared only after a successful rename. A failed Replace keeps temp_, so the destructor
    // deletes it.
    temp_.clear();
    staged_.reset();
}

}  // namespace zindle
