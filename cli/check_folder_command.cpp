/*
 * Runs the folder check on dir and prints one line per finding, then a summary, to out. The exit
 * code is refused when any finding is an error and usage when the folder cannot be listed.
 */
#include "cli/check_folder_command.h"

#include "cli/run_cli.h"
#include "rotation/files/file_system.h"
#include "rotation/packages/folder_check.h"
#include "rotation/packages/package_source.h"

namespace zindle {

int CheckFolderCommand(const std::string& dir, std::ostream& out, std::ostream& err) {
    std::string folder = dir;
    // The separator is added only when it is missing, so "maps" and "maps/" give the same folder.
    // An empty dir becomes the separator alone.
    if (folder.empty() || folder.back() != kSeparator) folder += kSeparator;
    FolderReport report;
    try {
        report = CheckFolder(folder, SystemPackages());
    } catch (const FileFailure& f) {
        err << "zindle-cli: cannot list " << f.path() << ": " << f.reason() << "\n";
        return kCliUsage;
    }
    // One write for all the lines: a folder may give thousands.
    std::string text;
    for (const FolderFinding& f : report.findings) text += FindingLine(f) + "\n";
    text += SummaryLine(report) + "\n";
    out << text << std::flush;
    return report.Count(FindingLevel::Error) > 0 ? kCliRefused : kCliWritten;
}

}  // namespace zindle
