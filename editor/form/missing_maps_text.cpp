/*
 * Builds the text of the Yes/No question asked when rotation maps are missing. Missing maps are
 * grouped by reason, and unreadable packages by the reader's problem. Each group is cut to a short
 * list so the box stays small, and the text ends with the question.
 */
#include "editor/form/missing_maps_text.h"

#include "editor/form/short_lists.h"

namespace zindle {

std::string MissingMapsBoxText(const MapCheckReport& report) {
    std::vector<NameGroup<std::string>> missing;
    for (const MissingMap& m : report.missing) {
        // Without a holder, the map is in no package. With one, a package holds it but no arena
        // script names it, and the entry reads "NAME (holder)".
        if (!m.holder)
            AddToGroup(missing, std::string("No package in the folder holds maps/NAME.bsp for"), std::string(m.entry));
        else
            AddToGroup(missing,
                       std::string("In a package, but no scripts/*.arena file names them, so the campaign menus "
                                   "cannot show them"),
                       std::string(m.entry) + " (" + *m.holder + ")");
    }
    std::string text = "These maps of the rotation are missing from the packages (*.pk3) in\r\n" + report.folder +
                       "\r\n\r\n" + GroupedLines(missing) + "\r\n";
    // The unreadable section appears only when some package failed to read.
    if (!report.unreadable.empty()) {
        std::vector<NameGroup<std::string>> unreadable;
        for (const PackageScan& s : report.unreadable) AddToGroup(unreadable, s.problem, s.name);
        // At most three reader problems are listed, not the default four; the rest are counted on
        // one line.
        text += "\r\nThese packages could not be read:\r\n" + GroupedLines(unreadable, 3) + "\r\n";
    }
    return text + "\r\nThe server cannot load a missing map (\"Can't find map\").\r\nWrite the configuration anyway?";
}

}  // namespace zindle
