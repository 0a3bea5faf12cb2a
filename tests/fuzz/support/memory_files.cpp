/*
 * Keeps a whole file system in memory: file bytes by full path in `files`, directories in `dirs`,
 * and temporary files still held open in `open`. `CreateTempBeside` clears temporary files left in
 * the folder and no longer open, then returns a `MemoryTemp` that writes straight into `files`. A
 * finished temp stays in `files` until `Replace` copies its bytes over the destination and erases
 * it. An unfinished temp is erased when it is destroyed. The code page is Latin-1 in both
 * directions, and `MemoryFolder` lists and opens packages from the same maps.
 */
#include "memory_files.h"

namespace zindle::fuzz {
namespace {

class MemoryTemp : public TempFile {
public:
    // Creating the empty entry and marking the path open at once means a later sweep in
    // `CreateTempBeside` spares it, and the name-drawing loop cannot hand out the same path again.
    MemoryTemp(MemoryFiles& files, std::string path) : files_(files), path_(std::move(path)) {
        files_.files[path_];
        files_.open.insert(path_);
    }
    ~MemoryTemp() override {
        files_.open.erase(path_);
        // Without `Finish`, the temp's bytes are dropped. After `Finish`, they stay under the temp
        // path for `Replace` to move.
        if (!finished_) files_.files.erase(path_);
    }
    void Write(std::string_view bytes) override { files_.files[path_].append(bytes); }
    std::string Finish() override {
        finished_ = true;
        return path_;
    }

private:
    MemoryFiles& files_;
    std::string path_;
    bool finished_ = false;
};

class MemoryFolder : public PackageFolder {
public:
    MemoryFolder(MemoryFiles& files, std::string dir) : files_(files), dir_(std::move(dir)) {}
    std::vector<std::string> ListPackages() override {
        std::vector<std::string> names;
        for (const auto& [path, bytes] : files_.files) {
            // Only paths whose folder equals `dir_` exactly are considered, and the name is
            // whatever follows `dir_`'s length.
            if (FolderOf(path) != dir_) continue;
            std::string name = path.substr(dir_.size());
            if (IsPackageName(name)) names.push_back(name);
        }
        return names;
    }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& name) override {
        auto it = files_.files.find(dir_ + name);
        if (it == files_.files.end()) throw FileFailure(dir_ + name, "No such file.");
        return std::make_unique<PackageBytes>(it->second);
    }

private:
    MemoryFiles& files_;
    std::string dir_;
};

// Strips one trailing slash, except from the root: "/d/" becomes "/d" and "/" stays "/", matching
// how `dirs` stores paths.
std::string WithoutSlash(const std::string& folder) {
    return folder.size() > 1 && folder.back() == '/' ? folder.substr(0, folder.size() - 1) : folder;
}

}  // namespace

// ASCII passes through unchanged. Only two-byte sequences led by C2 or C3 map to one byte: C3 A9
// gives (3 << 6) | 0x29 = 0xE9. Longer sequences, stray continuation bytes and truncated pairs
// give nullopt.
std::optional<std::string> MemoryFiles::ToCodePage(const std::string& utf8) {
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
        } else if ((c == 0xC2 || c == 0xC3) && i + 1 < utf8.size() &&
                   (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            i += 2;
        } else {
            return std::nullopt;  // beyond Latin-1, or not UTF-8
        }
    }
    return out;
}

// Each byte of 0x80 or above becomes two UTF-8 bytes, so 0xE9 becomes C3 A9. Every input converts.
std::optional<std::string> MemoryFiles::FromCodePage(std::string_view bytes) {
    std::string out;
    for (char b : bytes) {
        unsigned char c = static_cast<unsigned char>(b);
        if (c < 0x80) {
            out += b;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::unique_ptr<PackageFolder> MemoryPackages::OpenFolder(const std::string& dir) {
    // The existence check uses the slash-stripped form, but the folder keeps `dir` as passed,
    // since `ListPackages` cuts names by that length.
    if (!files_.dirs.count(WithoutSlash(dir))) throw FileFailure(dir, "No such directory.");
    return std::make_unique<MemoryFolder>(files_, dir);
}

// Requires the parent to be a directory and the path itself not to be one. Whether a file already
// exists there is left to the callers.
void MemoryFiles::NeedFolder(const std::string& path) {
    if (!dirs.count(WithoutSlash(FolderOf(path)))) throw FileFailure(path, "No such directory.");
    if (dirs.count(path)) throw FileFailure(path, "Is a directory.");
}

std::unique_ptr<TempFile> MemoryFiles::CreateTempBeside(const std::string& dest) {
    NeedFolder(dest);
    std::string folder = FolderOf(dest);
    // Sweeps temporary-named files in the destination's folder that no live `MemoryTemp` holds, so
    // leftovers of an earlier writer vanish while open temps survive.
    for (auto it = files.begin(); it != files.end();) {
        bool abandoned =
            FolderOf(it->first) == folder && IsTempName(it->first.substr(folder.size())) && !open.count(it->first);
        it = abandoned ? files.erase(it) : std::next(it);
    }
    std::string temp;
    do temp = TempNameIn(folder);
    while (files.count(temp));
    return std::make_unique<MemoryTemp>(*this, temp);
}

// Rejects only a directory. A missing or an existing file both pass.
void MemoryFiles::CheckReplaceable(const std::string& dest) {
    if (dirs.count(dest)) throw FileFailure(dest, "Is a directory.");
}

void MemoryFiles::Replace(const std::string& temp, const std::string& dest) {
    NeedFolder(dest);
    // `at` throws if the temp is absent. The destination's old bytes are overwritten before the
    // temp entry is erased.
    files[dest] = files.at(temp);
    files.erase(temp);
}

std::optional<std::string> MemoryFiles::ReadIfExists(const std::string& path, size_t limit) {
    if (dirs.count(path)) throw FileFailure(path, "Is a directory.");
    auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    // Returns up to `limit + 1` bytes so the caller can tell content longer than `limit` from
    // content of exactly `limit` bytes.
    return it->second.substr(0, limit + 1);
}

void MemoryFiles::WriteNewFile(const std::string& path, const std::string& bytes) {
    NeedFolder(path);
    if (files.count(path)) throw FileFailure(path, "File exists.");
    files[path] = bytes;
}

std::string MemoryFiles::MakePrivateTempDir() {
    // The per-instance counter gives "/tmp/zindle-0", then "-1", and so on. `MakeDir` throws if
    // that path is already taken.
    std::string dir = "/tmp/zindle-" + std::to_string(nextPrivate_++);
    MakeDir(dir);
    return dir;
}

void MemoryFiles::MakeDir(const std::string& path) {
    if (!dirs.count(WithoutSlash(FolderOf(path))) || dirs.count(path) || files.count(path))
        throw FileFailure(path, "Cannot make the directory.");
    dirs.insert(path);
}

void MemoryFiles::RemoveDir(const std::string& path) {
    // `lower_bound` finds the first file at or after "path/". If it starts with "path/", something
    // lies below. For example, with path "/d", "/d/x.cfg" blocks removal, while a sibling "/d0"
    // fails the prefix test. `upper_bound` on `dirs` skips an exact "path/", which `dirs` never
    // holds anyway.
    auto below = files.lower_bound(path + "/");
    auto belowDir = dirs.upper_bound(path + "/");
    bool empty = (below == files.end() || below->first.compare(0, path.size() + 1, path + "/") != 0) &&
                 (belowDir == dirs.end() || belowDir->compare(0, path.size() + 1, path + "/") != 0);
    if (!dirs.count(path) || !empty) throw FileFailure(path, "Cannot remove the directory.");
    dirs.erase(path);
}

void MemoryFiles::RemoveFile(const std::string& path) {
    // `erase` returns the number removed, so zero means no such file.
    if (!files.erase(path)) throw FileFailure(path, "No such file.");
}

}  // namespace zindle::fuzz
