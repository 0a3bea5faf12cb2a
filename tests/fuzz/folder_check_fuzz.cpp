// Feeds a folder of up to eight packages to the folder check (zindle-cli
// --check): the input is split at "|||" into package names and contents,
// alternately. Every finding must name a package of the folder, the
// findings must come sorted by package and kind, and the summary must count
// them; no crash, no read past the input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "rotation/files/file_system.h"
#include "rotation/packages/folder_check.h"
#include "rotation/packages/package_source.h"

namespace {

// Serves the fuzzed packages from a map it only refers to, so the map owned by MemoryFolders must
// outlive every folder opened from it.
class MemoryFolder : public zindle::PackageFolder {
public:
    explicit MemoryFolder(const std::map<std::string, std::string>& files) : files_(files) {}
    // Lists names in the map's sorted key order, keeping only the names IsPackageName accepts.
    std::vector<std::string> ListPackages() override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : files_)
            if (zindle::IsPackageName(name)) names.push_back(name);
        return names;
    }
    std::unique_ptr<zindle::PackageFile> OpenPackage(const std::string& name) override {
        // at() throws std::out_of_range for a name the map lacks.
        return std::make_unique<zindle::PackageBytes>(files_.at(name));
    }

private:
    const std::map<std::string, std::string>& files_;
};

class MemoryFolders : public zindle::PackageFolders {
public:
    std::map<std::string, std::string> files;
    // Every path opens the same map, whatever the path is.
    std::unique_ptr<zindle::PackageFolder> OpenFolder(const std::string&) override {
        return std::make_unique<MemoryFolder>(files);
    }
};

[[noreturn]] void Fault(const char* what) {
    std::fprintf(stderr, "folder check: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    MemoryFolders folders;
    size_t pos = 0;
    // Splits the input alternately into a name and a content. For example, "a|||x|||b" gives a.pk3
    // holding "x" and b.pk3 holding "", and empty input gives one ".pk3" holding "". A repeated
    // name keeps the last content.
    for (int k = 0; k < 8 && pos <= input.size(); ++k) {
        size_t cut = input.find("|||", pos);
        std::string name = input.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos) + ".pk3";
        // One past the end marks the input as used up: the next content becomes "" and the loop
        // stops.
        pos = cut == std::string::npos ? input.size() + 1 : cut + 3;
        cut = pos > input.size() ? std::string::npos : input.find("|||", pos);
        std::string bytes =
            pos > input.size() ? "" : input.substr(pos, cut == std::string::npos ? std::string::npos : cut - pos);
        pos = cut == std::string::npos ? input.size() + 1 : cut + 3;
        folders.files[name] = bytes;
    }
    const zindle::FolderReport report = zindle::CheckFolder("/folder/", folders);
    // Repeated names collapse in the map, so this counts distinct names.
    if (report.packages != folders.files.size()) Fault("a package counted wrongly");
    for (size_t i = 0; i < report.findings.size(); ++i) {
        const zindle::FolderFinding& f = report.findings[i];
        if (!folders.files.count(f.package)) Fault("a finding naming no package of the folder");
        if (f.what.empty()) Fault("a finding that says nothing");
        if (zindle::FindingLine(f).find('\n') != std::string::npos) Fault("a finding over two lines");
        if (i > 0) {
            const zindle::FolderFinding& e = report.findings[i - 1];
            // Order is by package, then by kind, never decreasing; equal neighbours pass.
            if (e.package > f.package || (e.package == f.package && e.kind > f.kind)) Fault("findings out of order");
        }
    }
    const size_t errors = report.Count(zindle::FindingLevel::Error),
                 warnings = report.Count(zindle::FindingLevel::Warning);
    if (errors + warnings != report.findings.size()) Fault("a finding neither error nor warning");
    // The plural follows the count: 1 gives "1 error," and 0 gives "0 errors,".
    if (zindle::SummaryLine(report).find(std::to_string(errors) + (errors == 1 ? " error," : " errors,")) ==
        std::string::npos)
        Fault("the summary miscounts the errors");
    return 0;
}
