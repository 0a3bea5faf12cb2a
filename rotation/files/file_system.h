#pragma once
// The writer's narrow view of the platform's files: code page conversion,
// write-to-temp-then-replace, the private scratch directory and removal.
// One implementation per platform (files_posix.cpp, files_win32.cpp); tests
// wrap it to make single steps fail.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace zindle {

// "what", CR LF, path, CR LF, reason: the layout of every failure notice.
std::string FailureText(const std::string& what, const std::string& path, const std::string& reason);

// A failed file or directory step: the path concerned and the system's reason.
// The caller knows what the file was for and names it in the notice.
class FileFailure : public std::runtime_error {
public:
    FileFailure(std::string path, std::string reason)
        : std::runtime_error(FailureText("File operation failed", path, reason)),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    std::string path_;
    std::string reason_;
};

// A temporary file being written beside its destination. While the object
// lives, the file counts as a running writer's: no later write removes it.
// Destroyed before Finish, it is closed and removed.
class TempFile {
public:
    virtual ~TempFile() = default;
    // Appends bytes. Throws FileFailure.
    virtual void Write(std::string_view bytes) = 0;
    // Flushes to disk and returns the path; afterwards destroying the object
    // leaves the file in place. Throws FileFailure (the file is removed then).
    virtual std::string Finish() = 0;
};

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // UTF-8 text in the system's 8-bit code page, or nothing when some
    // character has no place in it (it is never replaced by "?").
    virtual std::optional<std::string> ToCodePage(const std::string& utf8) = 0;
    bool CanRepresent(const std::string& utf8) { return NeedsNoConversion(utf8) || ToCodePage(utf8).has_value(); }
    // True when the text's bytes are already the same in the code page (plain
    // ASCII, say), so it may be written without ToCodePage.
    virtual bool NeedsNoConversion(std::string_view utf8) const = 0;
    // Bytes of the code page (a script read back) as UTF-8 text, or nothing
    // when they are no text of it. Where the code page is UTF-8 (POSIX) the
    // bytes come back as they are.
    virtual std::optional<std::string> FromCodePage(std::string_view bytes) { return std::string(bytes); }

    // A new temporary file in the same directory as dest, with a short name
    // of its own (TempNameIn). Before making it, removes the temporary files
    // in that directory that no running writer holds (left by a writer that
    // crashed). Throws FileFailure naming dest.
    virtual std::unique_ptr<TempFile> CreateTempBeside(const std::string& dest) = 0;
    // Throws FileFailure when an existing dest could not be replaced now
    // (held open by another program, say). Nothing is changed either way.
    virtual void CheckReplaceable(const std::string& dest) = 0;
    // Moves temp over dest in one step. Throws FileFailure; temp stays then.
    virtual void Replace(const std::string& temp, const std::string& dest) = 0;

    // The content of a file, or nothing when no entry of that name exists;
    // a longer file gives its first limit + 1 bytes. Throws FileFailure when
    // it exists but cannot be read.
    virtual std::optional<std::string> ReadIfExists(const std::string& path, size_t limit) = 0;
    // Creates a new file (failing when it exists) holding bytes.
    virtual void WriteNewFile(const std::string& path, const std::string& bytes) = 0;

    // A fresh directory that only this process uses, under the user's
    // temporary folder. Throws FileFailure.
    virtual std::string MakePrivateTempDir() = 0;
    virtual void MakeDir(const std::string& path) = 0;
    virtual void RemoveDir(const std::string& path) = 0;
    virtual void RemoveFile(const std::string& path) = 0;
};

// The directory separator the platform writes paths with.
#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// The running platform's files.
FileSystem& SystemFiles();

// True when every byte is below 0x80: such text is the same in every 8-bit
// code page the systems use.
bool IsAscii(std::string_view text);

// Eight random lower-case letters and digits, for fresh temporary names.
std::string RandomSuffix();

// The directory part of a path, up to and including its last separator
// ("" when it has none).
std::string FolderOf(const std::string& path);
// A fresh temporary file name in folder (as FolderOf gives it):
// ".zindle-XXXXXXXX.tmp", the same length whatever the destination's name.
std::string TempNameIn(const std::string& folder);
// True for a file name that TempNameIn makes.
bool IsTempName(std::string_view name);

// Lower-cases UTF-8 text the way the platform does: on Windows the system's
// own mapping of every character (LCMapStringEx, LCMAP_LOWERCASE); elsewhere
// A-Z only.
std::string LowerCaseText(const std::string& utf8);

}  // namespace zindle
