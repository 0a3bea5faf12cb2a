// Feeds bytes to the script reader as a script's content. Every outcome must
// be a reading or a refusal with its reason, never both or neither; and a
// reading written again by the writer must read back as the same rotation.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "rotation/packages/map_check.h"
#include "rotation/reading/rotation_reading.h"
#include "rotation/writer/write_rotation_script_with.h"
#include "rotation/zip/zip_archive_component.h"
#include "support/memory_files.h"

namespace zindle::fuzz {
namespace {

// Prints both texts to stderr and aborts, which the fuzzer reports as a failing input.
[[noreturn]] void Fail(const std::string& what, const std::string& detail = "") {
    std::fprintf(stderr, "script_reader_fuzz: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

void Require(bool ok, const std::string& what, const std::string& detail = "") {
    if (!ok) Fail(what, detail);
}

// Answers every question the writer may ask without stopping: an empty text, yes to replacing an
// earlier package, and yes to writing despite missing maps.
class Host : public ScriptHost {
public:
    explicit Host(MemoryFiles& files) : zip_(files) {}
    std::optional<std::string> AskText(const std::string&) override { return std::string(); }
    bool ReplaceEarlierPackage(const std::string&) override { return true; }
    bool WriteDespiteMissingMaps(const MapCheckReport&) override { return true; }
    ZipComponent& Zip() override { return zip_; }

private:
    ZipArchiveComponent zip_;
};

// Folders without packages: a campaign script finds none.
class EmptyFolder : public PackageFolder {
public:
    std::vector<std::string> ListPackages() override { return {}; }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& name) override {
        // No name can open, since the folder lists none.
        throw FileFailure(name, "no packages in memory");
    }
};
class NoPackages : public PackageFolders {
public:
    std::unique_ptr<PackageFolder> OpenFolder(const std::string&) override { return std::make_unique<EmptyFolder>(); }
};

// One map per line, so both rotations can be shown in a failure's detail.
std::string Joined(const RotationList& maps) {
    std::string text;
    for (const MapName& m : maps) text += m + "\n";
    return text;
}

}  // namespace
}  // namespace zindle::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zindle;
    using namespace zindle::fuzz;
    const std::string input(reinterpret_cast<const char*>(data), size);
    MemoryFiles files;
    // Registers /s as a folder in the in-memory files; the script is read under "/s/" and looked
    // for there later.
    files.dirs.insert("/s");
    NoPackages packages;
    ReadOutcome first = ReadRotationScript("fuzz.cfg", input, "/s/", files, packages);
    // Exactly one must hold: a reading with an empty refusal, or no reading with a non-empty
    // refusal.
    Require(first.reading.has_value() != !first.refusal.empty(), "neither a reading nor a refusal, or both",
            first.refusal);
    Require(!first.mapPackage, "a script read as a map package");
    if (!first.reading) return 0;
    const RotationReading& reading = *first.reading;
    // A campaign needs its package and NoPackages has none, so a campaign reading here would mean
    // one was taken without it.
    Require(reading.job.style != RotationStyle::Campaign, "a campaign read without its package");
    // An empty rotation leaves nothing to write back.
    if (reading.job.rotation.empty()) return 0;

    ScriptJob job = reading.job;
    // The written script is then looked up at "/s/fuzz.cfg".
    job.scriptDirectory = "/s";
    Host host(files);
    CompletionNotice notice = WriteRotationScriptWith(job, host, files, packages);
    if (notice.outcome != NoticeOutcome::Written) return 0;  // longer lines than a first read could tell
    auto script = files.files.find("/s/fuzz.cfg");
    Require(script != files.files.end(), "written, but no script", notice.text);
    // Uses the same files and folders as the first reading, so only the written bytes differ.
    ReadOutcome again = ReadRotationScript("fuzz.cfg", script->second, "/s/", files, packages);
    Require(again.reading.has_value(), "a script written from a reading does not read back", again.refusal);
    Require(again.reading->job.style == job.style, "read back in another style", script->second);
    // On a mismatch, the detail shows the written maps, then "---", then the maps read back.
    Require(again.reading->job.rotation == job.rotation, "read back with other maps",
            Joined(job.rotation) + "---\n" + Joined(again.reading->job.rotation));
    // A written script must read back with no leftOut entries and no notes.
    Require(again.reading->leftOut.empty() && again.reading->notes.empty(), "notes on reading back what was written",
            script->second);
    return 0;
}
