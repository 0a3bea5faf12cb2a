// The writer's files on Windows: W forms throughout, so a directory whose name
// lies outside the ANSI code page still works; contents in the ANSI code page.
#ifdef _WIN32
#include <windows.h>

#include "platform/text.h"
#include "platform/win32_handles.h"
#include "rotation/files/file_system.h"

namespace zindle {
namespace {

using platform::Narrow;
using platform::SystemReason;
using platform::UniqueFile;
using platform::Widen;

std::string LastReason() { return SystemReason(GetLastError()); }

bool WriteAll(HANDLE h, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!WriteFile(h, p, chunk, &written, nullptr)) return false;
        p += written;
        left -= written;
    }
    return true;
}

// A file being written; on any failure, or when dropped unfinished, it is
// deleted. reportPath is the path a failure names (the destination's).
class Win32TempFile : public TempFile {
public:
    Win32TempFile(HANDLE h, std::wstring path, std::string reportPath)
        : file_(h), path_(std::move(path)), reportPath_(std::move(reportPath)) {}
    ~Win32TempFile() override {
        if (!finished_) Discard();
    }
    void Write(std::string_view bytes) override {
        if (!WriteAll(file_.get(), bytes)) Fail(GetLastError());
    }
    // The handle stays open until the object goes, so the file is not taken
    // for an abandoned one before it is moved; it shares delete access, which
    // is all that moving it needs.
    std::string Finish() override {
        if (!FlushFileBuffers(file_.get())) Fail(GetLastError());
        finished_ = true;
        return Narrow(path_);
    }

private:
    void Discard() {
        file_.reset();
        DeleteFileW(path_.c_str());
    }
    [[noreturn]] void Fail(DWORD err) {
        Discard();
        finished_ = true;
        throw FileFailure(reportPath_, SystemReason(err));
    }
    UniqueFile file_;
    std::wstring path_;
    std::string reportPath_;
    bool finished_ = false;
};

// Removes the temporary files in folder that no running writer holds open.
// Opening without sharing fails while any other handle is open; the file
// goes when the handle opened here closes. Best effort.
void RemoveAbandonedTemps(const std::string& folder) {
    WIN32_FIND_DATAW found;
    platform::UniqueFind search(FindFirstFileW(Widen(folder + ".zindle-*.tmp").c_str(), &found));
    if (!search) return;
    do {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        if (!IsTempName(Narrow(found.cFileName))) continue;
        UniqueFile file(CreateFileW(Widen(folder + Narrow(found.cFileName)).c_str(), DELETE, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                    nullptr));
    } while (FindNextFileW(search.get(), &found));
}

class Win32Files : public FileSystem {
public:
    bool NeedsNoConversion(std::string_view utf8) const override { return IsAscii(utf8); }

    std::optional<std::string> ToCodePage(const std::string& utf8) override {
        if (IsAscii(utf8)) return utf8;
        int wn =
            MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
        if (wn == 0) return std::nullopt;
        UINT acp = GetACP();
        if (acp == CP_UTF8) return utf8;
        std::wstring wide(static_cast<size_t>(wn), L'\0');
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), wide.data(), wn);
        BOOL usedDefault = FALSE;
        int n = WideCharToMultiByte(acp, WC_NO_BEST_FIT_CHARS, wide.data(), wn, nullptr, 0, nullptr, &usedDefault);
        if (n == 0 || usedDefault) return std::nullopt;
        std::string out(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(acp, WC_NO_BEST_FIT_CHARS, wide.data(), wn, out.data(), n, nullptr, &usedDefault);
        if (usedDefault) return std::nullopt;
        return out;
    }

    std::optional<std::string> FromCodePage(std::string_view bytes) override {
        if (IsAscii(bytes)) return std::string(bytes);
        UINT acp = GetACP();
        if (acp == CP_UTF8) return std::string(bytes);
        int wn =
            MultiByteToWideChar(acp, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
        if (wn == 0) return std::nullopt;
        std::wstring wide(static_cast<size_t>(wn), L'\0');
        MultiByteToWideChar(acp, MB_ERR_INVALID_CHARS, bytes.data(), static_cast<int>(bytes.size()), wide.data(), wn);
        int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), wn, nullptr, 0, nullptr, nullptr);
        std::string out(static_cast<size_t>(n), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wn, out.data(), n, nullptr, nullptr);
        return out;
    }

    // A writer keeps its temporary file open from creation until it is
    // moved or removed, and Windows closes it when the process ends; a file
    // that can be opened without sharing is held by no running writer.
    std::unique_ptr<TempFile> CreateTempBeside(const std::string& dest) override {
        const std::string folder = FolderOf(dest);
        RemoveAbandonedTemps(folder);
        for (int attempt = 0;; ++attempt) {
            std::wstring temp = Widen(TempNameIn(folder));
            HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
            if (h == INVALID_HANDLE_VALUE) {
                DWORD err = GetLastError();
                if ((err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) && attempt < 100) continue;
                throw FileFailure(dest, SystemReason(err));
            }
            return std::make_unique<Win32TempFile>(h, temp, dest);
        }
    }

    // Replacing needs delete access to the old file; a program that holds it
    // open without sharing denies that, and is found here before anything is
    // written over.
    void CheckReplaceable(const std::string& dest) override {
        UniqueFile file(CreateFileW(Widen(dest).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (file) return;
        DWORD err = GetLastError();
        if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return;
        throw FileFailure(dest, SystemReason(err));
    }

    void Replace(const std::string& temp, const std::string& dest) override {
        if (!MoveFileExW(Widen(temp).c_str(), Widen(dest).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            throw FileFailure(dest, LastReason());
    }

    std::optional<std::string> ReadIfExists(const std::string& path, size_t limit) override {
        UniqueFile file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) {
            DWORD err = GetLastError();
            if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) return std::nullopt;
            throw FileFailure(path, SystemReason(err));
        }
        std::string out;
        char buf[65536];
        for (;;) {
            if (out.size() > limit) break;
            DWORD n = 0;
            if (!ReadFile(file.get(), buf, sizeof buf, &n, nullptr)) throw FileFailure(path, LastReason());
            if (n == 0) break;
            out.append(buf, n);
        }
        if (out.size() > limit) out.resize(limit + 1);
        return out;
    }

    void WriteNewFile(const std::string& path, const std::string& bytes) override {
        std::wstring wpath = Widen(path);
        HANDLE h = CreateFileW(wpath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) throw FileFailure(path, LastReason());
        Win32TempFile file(h, wpath, path);
        file.Write(bytes);
        file.Finish();
    }

    std::string MakePrivateTempDir() override {
        wchar_t base[MAX_PATH + 1];
        DWORD n = GetTempPathW(MAX_PATH + 1, base);
        if (n == 0 || n > MAX_PATH) throw FileFailure("%TEMP%", LastReason());
        std::string dir = Narrow(std::wstring(base, n));
        for (int attempt = 0;; ++attempt) {
            std::string path = dir + "zindle-" + RandomSuffix();
            if (CreateDirectoryW(Widen(path).c_str(), nullptr)) return path;
            DWORD err = GetLastError();
            if (err == ERROR_ALREADY_EXISTS && attempt < 100) continue;
            throw FileFailure(path, SystemReason(err));
        }
    }

    void MakeDir(const std::string& path) override {
        if (!CreateDirectoryW(Widen(path).c_str(), nullptr)) throw FileFailure(path, LastReason());
    }
    void RemoveDir(const std::string& path) override {
        if (!RemoveDirectoryW(Widen(path).c_str())) throw FileFailure(path, LastReason());
    }
    void RemoveFile(const std::string& path) override {
        if (!DeleteFileW(Widen(path).c_str())) throw FileFailure(path, LastReason());
    }
};

}  // namespace

FileSystem& SystemFiles() {
    static Win32Files files;
    return files;
}

std::string LowerCaseText(const std::string& utf8) {
    std::wstring wide = Widen(utf8);
    if (wide.empty()) return utf8;
    int n = LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), static_cast<int>(wide.size()),
                          nullptr, 0, nullptr, nullptr, 0);
    if (n <= 0) return utf8;
    std::wstring lower(static_cast<size_t>(n), L'\0');
    LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, wide.data(), static_cast<int>(wide.size()), lower.data(),
                  n, nullptr, nullptr, 0);
    return Narrow(lower);
}

}  // namespace zindle
#endif
