#include "run_cli.h"

#include <optional>
#include <set>

#include "rotation/write_rotation_script.h"
#include "rotation/zip_archive_component.h"

namespace zindle {
namespace {

const char kUsage[] =
    "Usage: zindle-cli --style objective|ab-stopwatch|abba-stopwatch|campaign\n"
    "                  --name NAME --dir DIR [--number N] [--description TEXT] [MAP...]\n"
    "\n"
    "Writes a map rotation script for an Enemy Territory server into DIR.\n"
    "\n"
    "  --style S          objective       Objective Cycle: each map once, in turn\n"
    "                     ab-stopwatch    AB StopWatch: each map for two stopwatch rounds\n"
    "                     abba-stopwatch  ABBA StopWatch: each map for four rounds\n"
    "                     campaign        a campaign of at most 10 maps; also writes the\n"
    "                                     campaign package NAME+N.pk3 into DIR\n"
    "  --name NAME        the configuration name; the script is DIR/name.cfg (\".cfg\"\n"
    "                     removed from NAME, then lower-cased)\n"
    "  --dir DIR          the directory the script (and package) go to; it must exist\n"
    "  --number N         campaign number, appended to the name for the campaign's\n"
    "                     identifier (default 1)\n"
    "  --description TEXT campaign description (default empty)\n"
    "  --replace-package  replace the package of an earlier write of the same\n"
    "                     campaign; without it such a package is kept and nothing\n"
    "                     is written (players who downloaded it keep the old one,\n"
    "                     so raise --number instead for a new package)\n"
    "  MAP...             the rotation in play order: map names without \".pk3\"\n"
    "  --                 ends the options; every argument after it is a map\n"
    "  --help             shows this text\n"
    "\n"
    "Exit status: 0 written (the report goes to standard output), 1 refused or\n"
    "failed (the reason goes to standard error), 2 usage error.\n";

// Notices separate lines by CR LF; a terminal wants "\n".
std::string AsLines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out + "\n";
}

std::optional<RotationStyle> StyleNamed(const std::string& name) {
    if (name == "objective") return RotationStyle::ObjectiveCycle;
    if (name == "ab-stopwatch") return RotationStyle::AbStopwatch;
    if (name == "abba-stopwatch") return RotationStyle::AbbaStopwatch;
    if (name == "campaign") return RotationStyle::Campaign;
    return std::nullopt;
}

// The description comes from the command line instead of a prompt.
class CliHost : public ScriptHost {
public:
    CliHost(std::string description, bool replacePackage)
        : description_(std::move(description)), replacePackage_(replacePackage) {}
    std::optional<std::string> AskText(const std::string&) override { return description_; }
    // The question has no one to answer it: --replace-package answers it beforehand.
    bool ReplaceEarlierPackage(const std::string& packagePath) override {
        keptPackage_ = packagePath;
        return replacePackage_;
    }
    zindle::ZipComponent& ZipComponent() override { return zip_; }
    const std::string& KeptPackage() const { return keptPackage_; }

private:
    std::string description_;
    bool replacePackage_;
    std::string keptPackage_;
    ZipArchiveComponent zip_;
};

int UsageError(std::ostream& err, const std::string& message) {
    err << "zindle-cli: " << message << "\n" << "Try 'zindle-cli --help'.\n";
    return kCliUsage;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    ScriptJob job;
    job.campaignNumber = "1";
    std::string style, description;
    std::set<std::string> given;
    bool mapsOnly = false, replacePackage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (mapsOnly || arg.empty() || arg[0] != '-') {
            job.rotation.push_back(arg);
            continue;
        }
        if (arg == "--") {
            mapsOnly = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kCliWritten;
        }
        if (arg == "--replace-package") {
            replacePackage = true;
            continue;
        }
        // "--option value" or "--option=value"
        std::string option = arg, value;
        bool hasValue = false;
        if (auto eq = arg.find('='); eq != std::string::npos) {
            option = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        std::string* target = option == "--style"         ? &style
                               : option == "--name"        ? &job.configName
                               : option == "--dir"         ? &job.scriptDirectory
                               : option == "--number"      ? &job.campaignNumber
                               : option == "--description" ? &description
                                                           : nullptr;
        if (!target) return UsageError(err, "unknown option '" + option + "'");
        if (!hasValue) {
            if (i + 1 >= args.size()) return UsageError(err, "option '" + option + "' needs a value");
            value = args[++i];
        }
        *target = value;
        given.insert(option);
    }
    for (const char* required : {"--style", "--name", "--dir"})
        if (!given.count(required)) return UsageError(err, std::string(required) + " is required");
    std::optional<RotationStyle> chosen = StyleNamed(style);
    if (!chosen) return UsageError(err, "unknown style '" + style + "'");
    job.style = *chosen;

    CliHost host(description, replacePackage);
    CompletionNotice notice = WriteRotationScript(job, host);
    if (notice.outcome == NoticeOutcome::Written) {
        out << AsLines(notice.text);
        return kCliWritten;
    }
    if (notice.outcome == NoticeOutcome::Cancelled && !host.KeptPackage().empty()) {
        err << "zindle-cli: " << host.KeptPackage()
            << " is the package of an earlier write of this campaign; it was kept and nothing was written.\n"
               "Players who downloaded it keep the old one. Raise --number to write a new package, or give\n"
               "--replace-package to replace it.\n";
        return kCliRefused;
    }
    err << AsLines(notice.text);
    return kCliRefused;
}

}  // namespace zindle
