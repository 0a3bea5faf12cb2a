/*
 * Sorts dropped paths by what ReadRotationFile makes of each: a rotation reading, a map package,
 * or a refusal text. Refusals are collected instead of stopping the loop, so one box can name
 * every bad file. DropNoticeText and ReplaceListQuestion build the texts shown around an accepted
 * drop.
 */
#include "editor/form/dropped_files.h"

#include "rotation/checks/entry_check.h"

namespace zindle {

DroppedFiles ReadDroppedFiles(const std::vector<std::string>& paths, FileSystem& files, PackageFolders& packages) {
    DroppedFiles dropped;
    std::vector<std::string> problems;
    for (const std::string& path : paths) {
        ReadOutcome read = ReadRotationFile(path, files, packages);
        if (read.reading) {
            // The first rotation read is kept. A later one only adds a problem, and that problem
            // then refuses the whole drop.
            if (dropped.rotation) {
                problems.push_back("Drop one rotation at a time: " + dropped.rotationPath + " and " + path +
                                   " both hold one.");
                continue;
            }
            dropped.rotation = std::move(read.reading);
            dropped.rotationPath = path;
        } else if (read.mapPackage) {
            dropped.mapPackages.push_back(path);
        } else {
            problems.push_back(read.refusal);
        }
    }
    // Any problem discards everything read, so a rotation dropped together with one unreadable
    // file opens nothing.
    if (!problems.empty()) {
        DroppedFiles refused;
        for (const std::string& p : problems) refused.problem += (refused.problem.empty() ? "" : "\r\n\r\n") + p;
        refused.problem += "\r\n\r\nNothing was changed.";
        return refused;
    }
    return dropped;
}

std::string DropNoticeText(const DroppedFiles& dropped) {
    std::vector<std::string> parts;
    if (dropped.rotation) {
        parts = dropped.rotation->notes;
        // The left-out list comes after the reading's notes as one more paragraph.
        if (!dropped.rotation->leftOut.empty()) parts.push_back(LeftOutText(dropped.rotation->leftOut));
    }
    std::string text;
    for (const std::string& p : parts) text += (text.empty() ? "" : "\r\n\r\n") + p;
    return text;
}

std::string ReplaceListQuestion(size_t count, const std::string& rotationPath) {
    return "List of maps holds " + std::to_string(count) + (count == 1 ? " map" : " maps") +
           ".\r\n\r\nReplace the list, the style and the name with the rotation read from\r\n" + rotationPath + "?";
}

}  // namespace zindle
