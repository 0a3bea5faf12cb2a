// Feeds decoded jobs to the writer over files in memory. Every outcome must be
// either a refusal that left every file as it was, or files that the model of
// the game reads back as exactly the job: the rotation in order, the campaign
// by its id, the description and maps as typed.
//
// Input: a style byte, then the configuration name, the campaign number, the
// description and the map entries, separated by 0xFF bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rotation/packages/map_check.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/writer/write_rotation_script_with.h"
#include "rotation/zip/zip_archive_component.h"
#include "support/game_model.h"
#include "support/memory_files.h"

namespace zindle::fuzz {
namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& detail = "") {
    std::fprintf(stderr, "writer_fuzz: %s\n%s\n", what.c_str(), detail.c_str());
    std::abort();
}

void Require(bool ok, const std::string& what, const std::string& detail = "") {
    if (!ok) Fail(what, detail);
}

class Host : public ScriptHost {
public:
    Host(MemoryFiles& files, std::string description) : zip_(files), description_(std::move(description)) {}
    std::optional<std::string> AskText(const std::string&) override { return description_; }
    bool ReplaceEarlierPackage(const std::string&) override { return true; }
    // The folder holds no packages, so every map but the stock ones is
    // missing; writing anyway lets the files be read back.
    bool WriteDespiteMissingMaps(const MapCheckReport&) override { return true; }
    ZipComponent& Zip() override { return zip_; }

private:
    ZipArchiveComponent zip_;
    std::string description_;
};

// Folders without packages.
class EmptyFolder : public PackageFolder {
public:
    std::vector<std::string> ListPackages() override { return {}; }
    std::unique_ptr<PackageFile> OpenPackage(const std::string& name) override {
        throw FileFailure(name, "no packages in memory");
    }
};
class NoPackages : public PackageFolders {
public:
    std::unique_ptr<PackageFolder> OpenFolder(const std::string&) override { return std::make_unique<EmptyFolder>(); }
};

std::vector<std::string> Split(const std::string& text, char at) {
    std::vector<std::string> parts;
    size_t pos = 0;
    for (;;) {
        size_t end = text.find(at, pos);
        parts.push_back(text.substr(pos, end - pos));
        if (end == std::string::npos) return parts;
        pos = end + 1;
    }
}

std::string CodePage(MemoryFiles& files, const std::string& text) {
    std::optional<std::string> bytes = files.ToCodePage(text);
    Require(bytes.has_value(), "written text the code page cannot hold", text);
    return *bytes;
}

void CheckCycle(const ScriptJob& job, const std::vector<std::string>& entries, const std::string& script) {
    ConsoleRun run = RunScript(script);
    Require(run.error.empty(), "console: " + run.error, script);
    const int rounds = job.style == RotationStyle::AbbaStopwatch ? 4 : job.style == RotationStyle::AbStopwatch ? 2 : 1;
    const std::string gametype = job.style == RotationStyle::ObjectiveCycle ? "gametype 2" : "gametype 3";
    std::vector<std::string> expected;
    for (size_t pass = 0; pass < (entries.empty() ? 0 : 2); ++pass)
        for (const std::string& entry : entries) {
            expected.push_back(gametype);
            expected.push_back("map " + entry);
            for (int r = 1; r < rounds; ++r) expected.push_back("restart");
        }
    // Each map or round ends with "vstr nextmap"; twice round the rotation.
    for (size_t played = 1; played < entries.size() * rounds * 2; ++played) RunText(run, "vstr nextmap");
    Require(run.error.empty(), "console: " + run.error);
    Require(run.events == expected, "the cycle does not play the rotation", script);
}

void CheckCampaign(MemoryFiles& files, const ScriptJob& job, const std::string& description,
                   const std::vector<std::string>& entries, const std::string& script) {
    const std::string id = ScriptBaseName(job.configName) + job.campaignNumber;
    const std::string idBytes = CodePage(files, id);
    ConsoleRun run = RunScript(script);
    Require(run.error.empty(), "console: " + run.error, script);
    std::vector<std::string> expected = {"gametype 4", "map " + entries.front(), "campaign cmpgn_" + idBytes};
    Require(run.events == expected, "the script does not start this campaign", script);
    RunText(run, "vstr nextcampaign");
    expected.push_back("campaign cmpgn_" + idBytes);
    Require(run.events == expected && run.error.empty(), "the next cycle does not restart this campaign", script);

    auto package = files.files.find(job.scriptDirectory + "/" + id + ".pk3");
    Require(package != files.files.end(), "no package");
    std::string error;
    auto zip = ReadZip(package->second, error);
    Require(zip.has_value(), "package: " + error);
    const std::string entryName = "scripts/" + id + ".campaign";
    Require(zip->size() == 1 && zip->count(entryName), "package does not hold " + entryName);
    Require(entryName.size() < 64 && ("scripts/" + idBytes + ".campaign").size() < 64,
            "the server cannot look up " + entryName);
    auto values = ReadDefinition(zip->at(entryName), error);
    Require(values.has_value(), "definition: " + error, zip->at(entryName));
    auto one = [&](const char* key) {
        Require(values->count(key) == 1, std::string("definition has no single ") + key);
        return values->find(key)->second;
    };
    Require(one("name") == idBytes && one("shortname") == "cmpgn_" + idBytes, "definition names another campaign");
    Require(one("type").find("wolfmp") != std::string::npos && one("mapTC") == "374 374", "definition type or mapTC");
    std::vector<std::string> maps = Split(one("maps"), ';');
    Require(maps == entries && maps.size() <= 10, "definition maps differ", one("maps"));
    std::string list;
    for (size_t k = 0; k < entries.size(); ++k) list += (k == 0 ? "**" : "*") + std::to_string(k + 1) + ". " + entries[k];
    Require(one("description") == CodePage(files, description) + list, "definition description differs",
            one("description"));
}

void Check(const std::string& input) {
    std::vector<std::string> fields = Split(input.substr(1), '\xFF');
    fields.resize(std::max<size_t>(fields.size(), 3));
    ScriptJob job;
    job.style = static_cast<RotationStyle>(static_cast<unsigned char>(input[0]) % 4);
    job.configName = fields[0];
    job.campaignNumber = fields[1];
    job.scriptDirectory = "/d";
    const std::string description = fields[2];
    job.rotation.assign(fields.begin() + 3, fields.end());

    MemoryFiles files;
    files.dirs = {"/", "/d", "/tmp"};
    files.files["/d/earlier.cfg"] = "set d1 \"map oasis\"\r\n";
    files.files["/d/.zindle-crashed0.tmp"] = "left by a writer that crashed";
    const auto filesBefore = files.files;
    const auto dirsBefore = files.dirs;

    Host host(files, description);
    NoPackages packages;
    CompletionNotice notice = WriteRotationScriptWith(job, host, files, packages);
    Require(files.open.empty(), "a temporary file is still open");
    Require(files.dirs == dirsBefore, "a directory was left or removed");
    if (notice.outcome != NoticeOutcome::Written) {
        Require(notice.icon == NoticeIcon::Critical && !notice.text.empty(), "refusal without a Critical notice");
        Require(files.files == filesBefore, "a refusal changed the files", notice.text);
        return;
    }
    // Written: the script (and the package) in the folder, nothing else new,
    // the crashed writer's temporary file gone.
    const std::string scriptPath = "/d/" + ScriptBaseName(job.configName) + ".cfg";
    const std::string packagePath = "/d/" + ScriptBaseName(job.configName) + job.campaignNumber + ".pk3";
    for (const auto& [path, bytes] : files.files) {
        bool ours = path == scriptPath || (job.style == RotationStyle::Campaign && path == packagePath);
        auto before = filesBefore.find(path);
        Require(ours || (before != filesBefore.end() && before->second == bytes && path != "/d/.zindle-crashed0.tmp"),
                "unexpected file after writing", path);
    }
    Require(files.files.count(scriptPath), "no script at " + scriptPath);
    std::vector<std::string> entries;
    for (const MapName& entry : job.rotation) entries.push_back(CodePage(files, entry));
    if (job.style == RotationStyle::Campaign)
        CheckCampaign(files, job, description, entries, files.files[scriptPath]);
    else
        CheckCycle(job, entries, files.files[scriptPath]);
}

}  // namespace
}  // namespace zindle::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 16384) return 0;
    zindle::fuzz::Check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
