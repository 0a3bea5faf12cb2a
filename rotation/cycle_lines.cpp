/*
 * Builds the "set dN" chain lines of the cycle styles. Each line loads or restarts a map and
 * points nextmap at the next variable, and the last line of the last entry points back at d1.
 * AppendCycleEntry writes one entry's lines and moves the shared counter n past them, so the
 * caller starts n at 1 and passes last only for the final entry.
 */
#include "cycle_lines.h"

#include <charconv>

namespace zindle {
namespace {

void AppendNumber(std::string& out, unsigned value) {
    char buf[16];
    auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    out.append(buf, end);
}

// "set dN \"" ... the body follows, then CloseLine.
void OpenLine(std::string& out, unsigned n) {
    out += "set d";
    AppendNumber(out, n);
    out += " \"";
}

void CloseLine(std::string& out) { out += "\"\r\n"; }

// Where the line points: the next chain variable, or back at d1 from the last.
void AppendNext(std::string& out, unsigned n, bool toStart) { AppendNumber(out, toStart ? 1 : n + 1); }

void AppendOpening(std::string& out, unsigned n, const MapName& entry) {
    OpenLine(out, n);
    out += "set g_gametype 3 ; map ";
    out += entry;
    out += " ; set nextmap vstr d";
    AppendNext(out, n, false);
    out += " ; sets StopwatchRound 1;";
    CloseLine(out);
}

// round goes into StopwatchRound: 2 for AB, then 2, 3 and 4 for the three restarts of ABBA.
void AppendRestart(std::string& out, unsigned n, unsigned round, bool toStart) {
    OpenLine(out, n);
    out += "map_restart 0; set nextmap vstr d";
    AppendNext(out, n, toStart);
    out += " ; sets StopwatchRound ";
    AppendNumber(out, round);
    out += ';';
    CloseLine(out);
}

}  // namespace

const char* StyleMessageWord(RotationStyle style) {
    switch (style) {
    case RotationStyle::ObjectiveCycle: return "Objective Cycle";
    case RotationStyle::AbStopwatch: return "AB StopWatch";
    case RotationStyle::AbbaStopwatch: return "ABBA StopWatch";
    case RotationStyle::Campaign: return "Campaign";
    }
    return "";
}

// n moves by one per line written: Objective one, AB two, ABBA four, Campaign none, since it
// returns before the final increment. ABBA from n=1 writes d1 to d4 and leaves n=5.
void AppendCycleEntry(std::string& out, RotationStyle style, unsigned& n, const MapName& entry, bool last) {
    switch (style) {
    case RotationStyle::ObjectiveCycle:
        OpenLine(out, n);
        out += "set g_gametype 2 ; map ";
        out += entry;
        out += " ; set nextmap vstr d";
        AppendNext(out, n, last);
        CloseLine(out);
        break;
    case RotationStyle::AbStopwatch:
        AppendOpening(out, n, entry);
        ++n;
        AppendRestart(out, n, 2, last);
        break;
    case RotationStyle::AbbaStopwatch:
        AppendOpening(out, n, entry);
        ++n;
        AppendRestart(out, n, 2, false);
        ++n;
        AppendRestart(out, n, 3, false);
        ++n;
        AppendRestart(out, n, 4, last);
        break;
    case RotationStyle::Campaign:
        return;  // campaign entries go into the definition, not the script
    }
    ++n;
}

}  // namespace zindle
