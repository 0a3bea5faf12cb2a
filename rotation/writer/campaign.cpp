#include "rotation/writer/campaign.h"

#include "rotation/checks/entry_check.h"
#include "rotation/checks/length_check.h"
#include "rotation/script/command_stop.h"

namespace zindle {
namespace {

// A key line: eight blanks, the key, blanks up to column 31; the value
// begins in column 32.
std::string Key(const char* key) {
    std::string line(8, ' ');
    line += key;
    line.resize(31, ' ');
    return line;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

constexpr const char* kCrLf = "\r\n";

// The scratch directory around the definition file: a fresh private folder
// under the user's temporary folder, holding "scripts/<CampaignId>.campaign".
// Whatever was created is removed again, also when a step fails.
class Scratch {
public:
    explicit Scratch(FileSystem& files) : files_(files) {}
    ~Scratch() {
        try {
            Remove();
        } catch (const FileFailure&) {
            // A failure is already on its way out; that one is reported.
        }
    }

    std::string WriteDefinition(const std::string& campaignId, const std::string& bytes) {
        root_ = files_.MakePrivateTempDir();
        // Recorded only once made: Remove must not try a folder that never was.
        std::string folder = root_ + kSeparator + "scripts";
        files_.MakeDir(folder);
        folder_ = folder;
        std::string path = folder_ + kSeparator + campaignId + ".campaign";
        files_.WriteNewFile(path, bytes);
        file_ = path;
        return path;
    }

    // Removes the file, then the folders; throws FileFailure and may be
    // called again (the destructor does) for what is left.
    void Remove() {
        for (std::string* path : {&file_, &folder_, &root_}) {
            if (path->empty()) continue;
            if (path == &file_)
                files_.RemoveFile(*path);
            else
                files_.RemoveDir(*path);
            path->clear();
        }
    }

private:
    FileSystem& files_;
    std::string root_, folder_, file_;
};

// \" and \\ as the game reads them.
std::string EscapeDescription(const std::string& description) {
    std::string out;
    out.reserve(description.size());
    for (char c : description) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The definition: eight lines, each ended by CR LF.
std::string CampaignDefinition(const CampaignState& state) {
    return state.descriptionValue + kCrLf + state.mapsValue + kCrLf + Key("mapTC") + "374 374" + kCrLf + Key("type") +
           Quoted("wolfmp") + kCrLf + "}" + kCrLf;
}

}  // namespace

CampaignState BeginCampaign(const ScriptNames& names, const RotationList& rotation, ScriptHost& host,
                            FileSystem& files) {
    CampaignState state;
    state.campaignId = names.campaignId;
    std::optional<std::string> answer = host.AskText("Enter Campain Description");
    if (!answer) throw CommandStop{CancelledNotice("The description was cancelled; nothing was written.")};
    const std::string& description = *answer;
    if (auto refusal = CheckRepresentable("Campaign description", description, files)) throw CommandStop{*refusal};
    if (HoldsControlCharacter(description))
        throw CommandStop{
            CriticalNotice("Campaign description refused: it holds a line break or another control "
                           "character (only tab may be typed), which the game cannot read inside the "
                           "description.\r\nNothing was written.")};
    if (auto refusal = CheckDescriptionValue(description, rotation, files)) throw CommandStop{*refusal};
    state.descriptionValue = std::string("{") + kCrLf + Key("name") + Quoted(state.campaignId) + kCrLf +
                             Key("shortname") + Quoted("cmpgn_" + state.campaignId) + kCrLf + Key("description") +
                             "\"" + EscapeDescription(description);
    state.mapsValue = Key("maps") + "\"";
    return state;
}

void AddCampaignEntry(CampaignState& state, size_t k, size_t n, const MapName& entry) {
    state.descriptionValue += ListPiece(k, entry);
    state.mapsValue += MapsPiece(k, entry);
    if (k + 1 == n) {
        state.descriptionValue += "\"";
        state.mapsValue += "\"";
    }
}

std::optional<std::string> FinishCampaign(const CampaignState& state, PendingFile& script, const ScriptNames& names,
                                          const MapName& firstEntry, ZipComponent& zip, FileSystem& files) {
    // Made before the first file step: the names, entries and description
    // passed the code page already, so this never fails in practice.
    std::optional<std::string> definition = files.ToCodePage(CampaignDefinition(state));
    if (!definition)
        throw CommandStop{
            CriticalNotice("The campaign definition holds characters that the system's code page "
                           "cannot write.\r\nNothing was written.")};
    FileStep("Could not write the script file",
             [&] { script.Stage(CampaignScriptLines(state.campaignId, firstEntry)); });

    Scratch scratch(files);
    std::string definitionPath = FileStep("Could not write the campaign definition into the scratch directory",
                                          [&] { return scratch.WriteDefinition(state.campaignId, *definition); });
    try {
        zip.ArchivePath(names.packagePath);
        zip.AddFile(definitionPath);
    } catch (const ZipFailure& f) {
        throw CommandStop{CriticalNotice(f.what())};
    }
    try {
        scratch.Remove();
    } catch (const FileFailure& f) {
        return FailureText("Could not remove the scratch directory", f.path(), f.reason());
    }
    return std::nullopt;
}

std::string CampaignMessageTail(const ScriptNames& names) {
    return names.campaignId + ".pk3 " + kCrLf + names.scriptPath + kCrLf + "you must exec " + names.baseName +
           ".cfg In your server.cfg file";
}

}  // namespace zindle
