/*
 * Parses zindle-cli's arguments and runs one of four modes: listing a folder's maps, reading a
 * rotation file, checking a folder, or writing a rotation script. Options are first collected into
 * strings, together with a set of the option names seen. Each single-purpose mode then refuses
 * other value options, --strict and maps. The writing mode requires style, name and dir, and
 * appends the maps of each --maps-from file after the argument maps. It hands the job to
 * WriteRotationScript with a CliHost that answers the writer's questions from the command line,
 * and the returned notice decides the output stream and the exit code.
 */
#include "cli/run_cli.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <set>
#include <string_view>
#include <tuple>

#include "cli/check_folder_command.h"
#include "cli/map_list.h"
#include "cli/read_mode.h"
#include "cli/style_words.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/map_check.h"
#include "rotation/reading/rotation_reading.h"
#include "rotation/writer/write_rotation_script.h"
#include "rotation/zip/zip_archive_component.h"

namespace zindle {
namespace {

// --help prints this text to out and returns exit code 0.
const char kUsage[] =
    "Usage: zindle-cli --style objective|ab-stopwatch|abba-stopwatch|campaign\n"
    "                  --name NAME --dir DIR [--number N] [--description TEXT]\n"
    "                  [--maps-from FILE] [--strict] [--replace-package] [MAP...]\n"
    "       zindle-cli --list-maps DIR\n"
    "       zindle-cli --read FILE\n"
    "       zindle-cli --check DIR\n"
    "\n"
    "Writes a map rotation script for an Enemy Territory server into DIR.\n"
    "Before writing, every map of the rotation is looked up inside the packages\n"
    "(*.pk3) in DIR: a map no package holds as maps/MAP.bsp (for a campaign, also\n"
    "one that no scripts/*.arena file names) gives a 'warning:' line on standard\n"
    "error, and the script is written all the same. The six stock maps (oasis,\n"
    "battery, goldrush, radar, railgun, fueldump) always count as present.\n"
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
    "  --maps-from FILE   also reads maps from FILE (\"-\": standard input), one a\n"
    "                     line, UTF-8; blank lines are skipped; they follow the\n"
    "                     maps given as arguments. A rotation script (.cfg) or a\n"
    "                     campaign package (.pk3) gives the maps it holds\n"
    "  --strict           a missing map, or a package the server deletes at start,\n"
    "                     refuses the write (status 1, nothing written)\n"
    "  --list-maps DIR    prints every map the packages in DIR hold, sorted, one line\n"
    "                     each: the map, a tab, the package; a package that cannot be\n"
    "                     read is named on standard error\n"
    "  --read FILE        prints what a rotation script (.cfg) or campaign package\n"
    "                     (.pk3) holds: style, name, number and description (a\n"
    "                     campaign), then one 'map:' line per entry; entries\n"
    "                     zindle would not write are named on standard error\n"
    "  --check DIR        checks the packages in DIR as a whole: packages the server\n"
    "                     deletes or skips, campaign files it drops or never finds,\n"
    "                     campaign maps no package holds or no arena names, and\n"
    "                     more; one 'error:' or 'warning:' line each on standard\n"
    "                     output, then a summary line. Status 0 without errors,\n"
    "                     1 with errors, 2 when DIR cannot be listed\n"
    "  --replace-package  replace the package of an earlier write of the same\n"
    "                     campaign; without it such a package is kept and nothing\n"
    "                     is written (players who downloaded it keep the old one,\n"
    "                     so raise --number instead for a new package)\n"
    "  MAP...             the rotation in play order: map names without \".pk3\"\n"
    "  --                 ends the options; every argument after it is a map\n"
    "  --help             shows this text\n"
    "\n"
    "Exit status: 0 written (the report goes to standard output), 1 refused or\n"
    "failed (the reason goes to standard error), 2 usage error. --list-maps\n"
    "exits with 0 when DIR could be listed, 1 when not.\n";

// Notices separate lines by CR LF; a terminal wants "\n".
std::string AsLines(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a CR directly before an LF is dropped, so a lone CR stays, and one newline is added
        // at the end.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out + "\n";
}

// The description comes from the command line instead of a prompt.
// Missing maps are warnings, or with --strict a refusal.
class CliHost : public ScriptHost {
public:
    // keptPackage_ starts empty and is set only when an earlier package is declined, which lets
    // RunCli tell a kept package from other cancellations.
    CliHost(std::string description, bool strict, bool replacePackage, std::ostream& err)
        : description_(std::move(description)), strict_(strict), replacePackage_(replacePackage), err_(err) {}
    // Every prompt gets the --description text, whatever it asks, and that text is empty by
    // default.
    std::optional<std::string> AskText(const std::string&) override { return description_; }
    // The question has no one to answer it: --replace-package answers it beforehand.
    bool ReplaceEarlierPackage(const std::string& packagePath) override {
        // The path is recorded only when the package is declined, so an empty KeptPackage
        // afterwards means no package was kept.
        if (!replacePackage_) keptPackage_ = packagePath;
        return replacePackage_;
    }
    bool WriteDespiteMissingMaps(const MapCheckReport& report) override {
        // Made in one buffer and handed over in large pieces: a rotation may
        // miss a hundred thousand maps.
        constexpr size_t kPiece = 64 * 1024;
        constexpr std::string_view kWarning = "warning: ", kAfterEntry = ": ";
        // used counts the bytes filled so far. Before a line that would not fit, the filled part
        // is written out and the buffer is reused from the start. A line longer than the whole
        // buffer, such as one of 70000 bytes against 65536, grows the buffer to that line's size.
        std::string lines(kPiece, '\0');
        size_t used = 0;
        for (const MissingMap& m : report.missing) {
            // This is the exact length of one line: prefix, entry, separator, reason and newline.
            // The room check relies on PutReason writing no more than ReasonSize bytes.
            const size_t size = kWarning.size() + m.entry.size() + kAfterEntry.size() + m.ReasonSize() + 1;
            if (used + size > lines.size()) {
                err_.write(lines.data(), static_cast<std::streamsize>(used));
                used = 0;
                if (size > lines.size()) lines.resize(size);
            }
            char* out = lines.data() + used;
            out = std::copy(kWarning.begin(), kWarning.end(), out);
            out = std::copy(m.entry.begin(), m.entry.end(), out);
            out = std::copy(kAfterEntry.begin(), kAfterEntry.end(), out);
            out = m.PutReason(out);
            *out++ = '\n';
            // used is taken from the write pointer, so it follows what was actually written.
            used = static_cast<size_t>(out - lines.data());
        }
        // The remainder, which may be zero bytes, is written once the loop ends.
        err_.write(lines.data(), static_cast<std::streamsize>(used));
        // After the missing maps, each unreadable package and then each package the server deletes
        // gets its own warning line.
        for (const PackageScan& s : report.unreadable) err_ << "warning: " << s.Trouble() << "\n";
        for (const PackageScan& s : report.deleted) err_ << "warning: " << s.Trouble() << "\n";
        // Under --strict, the message names missing maps when there are any and otherwise the
        // packages the server deletes.
        if (strict_)
            err_ << "zindle-cli: "
                 << (report.missing.empty() ? "packages the server deletes" : "maps missing from the packages")
                 << " in " << report.folder << "; nothing was written (--strict)\n";
        // Without --strict the answer is always to write anyway; with it, the write is refused.
        return !strict_;
    }
    ZipComponent& Zip() override { return zip_; }
    const std::string& KeptPackage() const { return keptPackage_; }

private:
    std::string description_;
    bool strict_;
    bool replacePackage_;
    std::ostream& err_;
    std::string keptPackage_;
    ZipArchiveComponent zip_;
};

// Every byte of the stream, read in large pieces; false when reading failed.
bool ReadAll(std::istream& in, std::string& text) {
    // The loop reads in pieces of 64 KiB held on the stack.
    char piece[1 << 16];
    while (in.read(piece, sizeof piece) || in.gcount() > 0) text.append(piece, static_cast<size_t>(in.gcount()));
    // The last, short piece makes read fail but keeps gcount, so the loop still appends it. End of
    // input sets eof and fail, and only bad counts as a failed read.
    return !in.bad();
}

// The whole of a map list file, or nothing with the reason in why.
std::optional<std::string> ReadMapList(const std::string& path, std::istream& in, std::string& why) {
    std::string text;
    // "-" means the stream passed in, which is standard input when called from main.
    if (path == "-") {
        if (ReadAll(in, text)) return text;
        why = "Standard input could not be read.";
        return std::nullopt;
    }
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    if (!file || !ReadAll(file, text)) {
        // The reason comes from errno, as left by the failed open or read.
        why = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

int ListMaps(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::string folder = dir;
    // The separator is added only when it is missing, as in --check.
    if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
    std::vector<PackageScan> scans;
    try {
        // false skips the arena files, because only maps are listed.
        scans = ScanPackages(folder, SystemPackages(), false);
    } catch (const FileFailure& f) {
        err << "zindle-cli: cannot list " << f.path() << ": " << f.reason() << "\n";
        // Unlike --check, a folder that cannot be listed gives the refused code, 1, as the help
        // text says.
        return kCliRefused;
    }
    // Tuples sort by GameName of the map first, then by the map as written, then by the package. A
    // map held by two packages gives two lines.
    std::vector<std::tuple<std::string, std::string, std::string>> lines;  // sort key, map, package
    for (const PackageScan& s : scans) {
        // A package with a problem is named on err, but any maps it yielded are still listed.
        if (!s.problem.empty()) err << "zindle-cli: " << s.Trouble() << "\n";
        for (const std::string& m : s.contents.maps) lines.emplace_back(GameName(m), m, s.name);
    }
    std::sort(lines.begin(), lines.end());
    for (const auto& [key, map, package] : lines) out << map << '\t' << package << '\n';
    return kCliWritten;
}

// Every usage error returns kCliUsage and points to --help.
int UsageError(std::ostream& err, const std::string& message) {
    err << "zindle-cli: " << message << "\n"
        << "Try 'zindle-cli --help'.\n";
    return kCliUsage;
}

}  // namespace

int RunCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // This overload reads "--maps-from -" from std::cin.
    return RunCli(args, std::cin, out, err);
}

int RunCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err) {
    ScriptJob job;
    std::vector<std::string> mapLists;
    std::string mapList;
    // This is the default number, replaced when --number is given.
    job.campaignNumber = "1";
    std::string style, description, listDir, readFile, checkDir;
    // The set holds option names only, so a repeated option counts once and its last value wins.
    std::set<std::string> given;
    bool mapsOnly = false, strict = false, replacePackage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A map is any argument not starting with '-', the empty argument, or anything after "--".
        // A lone "-" is not a map: it reaches the option table and fails as unknown.
        if (mapsOnly || arg.empty() || arg[0] != '-') {
            job.rotation.push_back(arg);
            continue;
        }
        if (arg == "--") {
            mapsOnly = true;
            continue;
        }
        // --help returns at once, whatever other arguments surround it.
        if (arg == "--help" || arg == "-h") {
            out << kUsage;
            return kCliWritten;
        }
        // Flags match only as whole arguments, so "--strict=yes" reaches the table below and fails
        // as unknown.
        if (arg == "--strict") {
            strict = true;
            continue;
        }
        if (arg == "--replace-package") {
            replacePackage = true;
            continue;
        }
        // "--option value" or "--option=value"
        std::string option = arg, value;
        bool hasValue = false;
        // The split is at the first '=', so "--description=a=b" gives the value "a=b". "--name="
        // gives an empty value that still counts as given.
        if (auto eq = arg.find('='); eq != std::string::npos) {
            option = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        // Each value option points at the string it fills; any other argument starting with '-'
        // maps to nullptr.
        std::string* target = option == "--style"         ? &style
                              : option == "--name"        ? &job.configName
                              : option == "--dir"         ? &job.scriptDirectory
                              : option == "--number"      ? &job.campaignNumber
                              : option == "--description" ? &description
                              : option == "--maps-from"   ? &mapList
                              : option == "--list-maps"   ? &listDir
                              : option == "--read"        ? &readFile
                              : option == "--check"       ? &checkDir
                                                          : nullptr;
        if (!target) return UsageError(err, "unknown option '" + option + "'");
        if (!hasValue) {
            if (i + 1 >= args.size()) return UsageError(err, "option '" + option + "' needs a value");
            // The next argument is taken as the value even when it starts with '-', so "--name
            // --dir" sets the name to "--dir".
            value = args[++i];
        }
        *target = value;
        // mapList keeps only the last value, while mapLists keeps every value in order, so each
        // --maps-from counts.
        if (target == &mapList) mapLists.push_back(value);
        given.insert(option);
    }
    if (given.count("--list-maps")) {
        // given.size() above one means another value option was given; flags and maps are checked
        // separately.
        if (given.size() > 1 || strict || !job.rotation.empty())
            return UsageError(err, "--list-maps takes a directory and nothing else");
        return ListMaps(listDir, out, err);
    }
    if (given.count("--read")) {
        if (given.size() > 1 || strict || replacePackage || !job.rotation.empty())
            return UsageError(err, "--read takes a file and nothing else");
        return PrintRotationFile(readFile, out, err);
    }
    if (given.count("--check")) {
        if (given.size() > 1 || strict || replacePackage || !job.rotation.empty())
            return UsageError(err, "--check takes a directory and nothing else");
        return CheckFolderCommand(checkDir, out, err);
    }
    // These three are required only here, after the single-purpose modes, which need none of them.
    for (const char* required : {"--style", "--name", "--dir"})
        if (!given.count(required)) return UsageError(err, std::string(required) + " is required");
    std::optional<RotationStyle> chosen = StyleNamed(style);
    if (!chosen) return UsageError(err, "unknown style '" + style + "'");
    job.style = *chosen;

    for (const std::string& path : mapLists) {
        // A file that IsRotationFile accepts is read as a rotation, and "-" is always read as a
        // plain list.
        if (path != "-" && IsRotationFile(path)) {
            if (AddRotationMaps(path, job.rotation, err)) continue;
            // A rotation that cannot be read stops the run before anything is written; the reason
            // is already on err.
            err << "Nothing was written.\n";
            return kCliRefused;
        }
        std::string why;
        std::optional<std::string> text = ReadMapList(path, in, why);
        if (!text) {
            err << "Could not read the map list\n" << path << "\n" << why << "\nNothing was written.\n";
            return kCliRefused;
        }
        // The list's maps follow those already in the rotation.
        AddMapLines(*text, job.rotation);
    }

    CliHost host(description, strict, replacePackage, err);
    // During the write, WriteRotationScript may ask host for the description, whether to replace
    // an earlier package, and whether to write despite missing maps.
    CompletionNotice notice = WriteRotationScript(job, host);
    if (notice.outcome == NoticeOutcome::Written) {
        // A successful report goes to out, with CR LF turned into newlines.
        out << AsLines(notice.text);
        return kCliWritten;
    }
    // A cancellation with a kept package means --replace-package was not given, so the longer
    // message explains what to do instead.
    if (notice.outcome == NoticeOutcome::Cancelled && !host.KeptPackage().empty()) {
        err << "zindle-cli: " << host.KeptPackage()
            << " is the package of an earlier write of this campaign; it was kept and nothing was written.\n"
               "Players who downloaded it keep the old one. Raise --number to write a new package, or give\n"
               "--replace-package to replace it.\n";
        return kCliRefused;
    }
    // Any other outcome is a refusal, and its text, if there is any, goes to err.
    if (!notice.text.empty()) err << AsLines(notice.text);
    return kCliRefused;
}

}  // namespace zindle
