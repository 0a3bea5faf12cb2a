// Feeds decoded jobs to the writer over files in memory. Every outcome must be
// a refusal or a declined question that left every file as it was, or files
// that the model of the game reads back as exactly the job: the rotation in
// order, the campaign by its id, the description and maps as typed, under
// names the server finds and keeps.
//
// Input: a style byte; an answers byte (bit 0: the description is cancelled,
// 1: No to replacing the earlier package, 2: No to writing despite missing
// maps, 3: the folder holds this campaign's earlier package, 4: a foreign
// file lies at the package path); a folder byte (entry k is in the folder's
// package when bit k % 4 is set, and an arena file of it names the entry when
// bit 4 + k % 4 is); then the configuration name, the campaign number, the
// description and the map entries, separated by 0xFF bytes.
// WRITER_FUZZ_SHOW=1 prints each outcome's first line (to see which rule a
// seed reaches).
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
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

struct Answers {
    bool cancelDescription, keepPackage, stopForMissing;
};

// Answers as the input says and notes what was asked, in order.
class Host : public ScriptHost {
public:
    Host(MemoryFiles& files, std::string description, Answers answers)
        : zip_(files), description_(std::move(description)), answers_(answers) {}
    std::optional<std::string> AskText(const std::string&) override {
        asked.push_back("description");
        if (answers_.cancelDescription) return std::nullopt;
        return description_;
    }
    bool ReplaceEarlierPackage(const std::string&) override {
        asked.push_back("replace");
        return !answers_.keepPackage;
    }
    bool WriteDespiteMissingMaps(const MapCheckReport& report) override {
        asked.push_back("missing");
        missing = report.missing;
        return !answers_.stopForMissing;
    }
    ZipComponent& Zip() override { return zip_; }
    std::vector<std::string> asked;
    std::vector<MissingMap> missing;

private:
    ZipArchiveComponent zip_;
    std::string description_;
    Answers answers_;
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
    for (size_t k = 0; k < entries.size(); ++k)
        list += (k == 0 ? "**" : "*") + std::to_string(k + 1) + ". " + entries[k];
    Require(one("description") == CodePage(files, description) + list, "definition description differs",
            one("description"));
}

std::string GameName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool IsStock(const std::string& game) {
    for (const char* stock : {"oasis", "battery", "goldrush", "radar", "railgun", "fueldump"})
        if (game == stock) return true;
    return false;
}

void PutLe(std::string& out, uint32_t value, int bytes) {
    for (int k = 0; k < bytes; ++k) out += static_cast<char>(value >> (8 * k) & 0xFF);
}

// A zip archive of stored entries, made here rather than by the writer's own
// zip code, and without deflate's setup in every run.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string out, central;
    for (const auto& [name, data] : entries) {
        const uint32_t crc = static_cast<uint32_t>(
            crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
        const uint32_t offset = static_cast<uint32_t>(out.size());
        std::string common;  // version needed .. extra length, shared by both headers
        PutLe(common, 20, 2), PutLe(common, 0, 2), PutLe(common, 0, 2), PutLe(common, 0, 4);
        PutLe(common, crc, 4), PutLe(common, data.size(), 4), PutLe(common, data.size(), 4);
        PutLe(common, name.size(), 2), PutLe(common, 0, 2);
        PutLe(out, 0x04034b50, 4);
        out += common + name + data;
        PutLe(central, 0x02014b50, 4), PutLe(central, 20, 2);
        central += common;
        PutLe(central, 0, 2), PutLe(central, 0, 2), PutLe(central, 0, 2), PutLe(central, 0, 4);
        PutLe(central, offset, 4);
        central += name;
    }
    const uint32_t centralOffset = static_cast<uint32_t>(out.size());
    out += central;
    PutLe(out, 0x06054b50, 4), PutLe(out, 0, 2), PutLe(out, 0, 2);
    PutLe(out, entries.size(), 2), PutLe(out, entries.size(), 2);
    PutLe(out, central.size(), 4), PutLe(out, centralOffset, 4), PutLe(out, 0, 2);
    return out;
}

// The folder's package: maps/<entry>.bsp for the entries the folder byte
// picks, and an arena file naming those it picks.
std::string FolderPackage(const std::vector<std::string>& rotation, unsigned char folder) {
    std::vector<std::pair<std::string, std::string>> entries;
    std::string arena;
    for (size_t k = 0; k < rotation.size(); ++k) {
        if (folder >> (k % 4) & 1) entries.push_back({"maps/" + rotation[k] + ".bsp", "bsp"});
        if (folder >> (4 + k % 4) & 1) arena += "{\n  map \"" + rotation[k] + "\"\n}\n";
    }
    entries.push_back({"scripts/maps.arena", arena});
    return StoredZip(entries);
}

// The entries the map check must report, by the rules it states: not a stock
// map, and in no package (or, for a campaign, named by no arena), each game
// name once, in rotation order.
std::vector<std::string> ExpectedMissing(const ScriptJob& job, unsigned char folder) {
    std::set<std::string> packaged, named, seen;
    for (size_t k = 0; k < job.rotation.size(); ++k) {
        if (folder >> (k % 4) & 1) packaged.insert(GameName(job.rotation[k]));
        if (folder >> (4 + k % 4) & 1) named.insert(GameName(job.rotation[k]));
    }
    std::vector<std::string> missing;
    for (const MapName& entry : job.rotation) {
        const std::string game = GameName(entry);
        if (IsStock(game) || !seen.insert(game).second) continue;
        if (!packaged.count(game) || (job.style == RotationStyle::Campaign && !named.count(game)))
            missing.push_back(entry);
    }
    return missing;
}

void Check(const std::string& input) {
    if (input.size() < 3) return;
    std::vector<std::string> fields = Split(input.substr(3), '\xFF');
    fields.resize(std::max<size_t>(fields.size(), 3));
    ScriptJob job;
    job.style = static_cast<RotationStyle>(static_cast<unsigned char>(input[0]) % 4);
    const unsigned char answerBits = static_cast<unsigned char>(input[1]);
    const unsigned char folder = static_cast<unsigned char>(input[2]);
    const Answers answers{(answerBits & 1) != 0, (answerBits & 2) != 0, (answerBits & 4) != 0};
    job.configName = fields[0];
    job.campaignNumber = fields[1];
    job.scriptDirectory = "/d";
    const std::string description = fields[2];
    job.rotation.assign(fields.begin() + 3, fields.end());
    const bool campaign = job.style == RotationStyle::Campaign;
    const std::string baseName = ScriptBaseName(job.configName);
    const std::string scriptPath = "/d/" + baseName + ".cfg";
    const std::string packagePath = "/d/" + baseName + job.campaignNumber + ".pk3";

    MemoryFiles files;
    files.dirs = {"/", "/d", "/tmp"};
    files.files["/d/earlier.cfg"] = "set d1 \"map oasis\"\r\n";
    files.files["/d/.zindle-crashed0.tmp"] = "left by a writer that crashed";
    files.files["/d/zz-maps.pk3"] = FolderPackage(job.rotation, folder);
    const bool foreign = campaign && (answerBits & 16);
    const bool earlier = campaign && (answerBits & 8) && !foreign;
    if (foreign) files.files[packagePath] = "a map package of someone else's";
    if (earlier)
        files.files[packagePath] =
            StoredZip({{"scripts/" + baseName + job.campaignNumber + ".campaign", "{\r\n}\r\n"}});
    const auto filesBefore = files.files;
    const auto dirsBefore = files.dirs;

    Host host(files, description, answers);
    MemoryPackages packages(files);
    CompletionNotice notice = WriteRotationScriptWith(job, host, files, packages);
    if (std::getenv("WRITER_FUZZ_SHOW"))
        std::fprintf(stderr, "writer_fuzz: %d %s\n", static_cast<int>(notice.outcome),
                     notice.text.substr(0, notice.text.find('\r')).c_str());
    Require(files.open.empty(), "a temporary file is still open");
    Require(files.dirs == dirsBefore, "a directory was left or removed");
    if (notice.outcome != NoticeOutcome::Written)
        Require(files.files == filesBefore, "a refusal or a declined question changed the files", notice.text);
    if (notice.outcome == NoticeOutcome::NotWritten) {
        Require(notice.icon == NoticeIcon::Critical && !notice.text.empty(), "refusal without a Critical notice");
        const bool afterDescription = notice.text.rfind("Campaign description refused", 0) == 0;
        Require(afterDescription ? !host.asked.empty() && host.asked.back() == "description" : host.asked.empty(),
                "a refusal came after a question or a question after a refusal", notice.text);
        return;
    }
    // Past the refusals: the questions in their order, each where it belongs.
    const std::vector<std::string> missing = ExpectedMissing(job, folder);
    std::vector<std::string> reported;
    for (const MissingMap& m : host.missing) reported.emplace_back(m.entry);
    std::vector<std::string> expectedAsked;
    if (earlier) expectedAsked.push_back("replace");
    if (!earlier || !answers.keepPackage) {
        if (!missing.empty()) expectedAsked.push_back("missing");
        if (campaign && (missing.empty() || !answers.stopForMissing)) expectedAsked.push_back("description");
    }
    Require(host.asked == expectedAsked, "other questions than expected", notice.text);
    if (std::find(host.asked.begin(), host.asked.end(), "missing") != host.asked.end())
        Require(reported == missing, "the map check reports other maps than are missing", notice.text);
    if (notice.outcome == NoticeOutcome::Cancelled) {
        const std::string& last = host.asked.empty() ? std::string() : host.asked.back();
        Require((last == "replace" && answers.keepPackage) || (last == "missing" && answers.stopForMissing) ||
                    (last == "description" && answers.cancelDescription),
                "cancelled after a question answered yes", last);
        return;
    }
    // Written: the script (and the package) in the folder, nothing else new,
    // the crashed writer's temporary file gone.
    for (const auto& [path, bytes] : files.files) {
        bool ours = path == scriptPath || (campaign && path == packagePath);
        auto before = filesBefore.find(path);
        Require(ours || (before != filesBefore.end() && before->second == bytes && path != "/d/.zindle-crashed0.tmp"),
                "unexpected file after writing", path);
    }
    Require(files.files.count(scriptPath), "no script at " + scriptPath);
    const std::string scriptName = baseName + ".cfg";
    for (const std::string& typed : {scriptName, files.ToCodePage(scriptName).value_or(scriptName)})
        Require(ExecError(typed).empty(), ExecError(typed));
    std::vector<std::string> entries;
    for (const MapName& entry : job.rotation) entries.push_back(CodePage(files, entry));
    if (campaign) {
        const std::string packageName = packagePath.substr(3);
        Require(PackageNameError(packageName).empty(), PackageNameError(packageName));
        CheckCampaign(files, job, description, entries, files.files[scriptPath]);
    } else {
        CheckCycle(job, entries, files.files[scriptPath]);
    }
}

}  // namespace
}  // namespace zindle::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 16384) return 0;
    zindle::fuzz::Check(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
