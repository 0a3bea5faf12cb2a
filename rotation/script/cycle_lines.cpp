#include "rotation/script/cycle_lines.h"

#include <charconv>
#include <cstring>

namespace zindle {
namespace {

// Literal pieces by their known length, copied without a length scan.
template <size_t N>
char* Put(char* out, const char (&literal)[N]) {
    std::memcpy(out, literal, N - 1);
    return out + N - 1;
}

char* Put(char* out, const std::string& text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* PutNumber(char* out, unsigned value) { return std::to_chars(out, out + 10, value).ptr; }

// "set dN \"": the body follows, then CloseLine.
char* OpenLine(char* out, unsigned n) { return Put(PutNumber(Put(out, "set d"), n), " \""); }
char* CloseLine(char* out) { return Put(out, "\"\r\n"); }

// Where the line points: the next chain variable, or back at d1 from the last.
char* PutNext(char* out, unsigned n, bool toStart) { return PutNumber(out, toStart ? 1 : n + 1); }

char* PutOpening(char* out, unsigned n, const MapName& entry) {
    out = Put(OpenLine(out, n), "set g_gametype 3 ; map ");
    out = Put(Put(out, entry), " ; set nextmap vstr d");
    out = Put(PutNext(out, n, false), " ; sets StopwatchRound 1;");
    return CloseLine(out);
}

char* PutRestart(char* out, unsigned n, unsigned round, bool toStart) {
    out = Put(OpenLine(out, n), "map_restart 0; set nextmap vstr d");
    out = Put(PutNext(out, n, toStart), " ; sets StopwatchRound ");
    out = Put(PutNumber(out, round), ";");
    return CloseLine(out);
}

const char kClosingLine[] = "vstr d1\r\n";

// Bytes AppendCycleEntry may write for one entry.
size_t CycleEntryRoom(RotationStyle style, const MapName& entry) {
    return entry.size() + CycleLinesPerEntry(style) * kCycleLineRoom;
}

// Writes the lines of one entry (each with CR LF) for a cycle style at out,
// advances the chain counter n past them and returns the end of what it
// wrote. last: the entry is the rotation's last one. The caller provides
// CycleEntryRoom(style, entry) bytes at out.
char* AppendCycleEntry(char* out, RotationStyle style, unsigned& n, const MapName& entry, bool last) {
    switch (style) {
    case RotationStyle::ObjectiveCycle:
        out = Put(OpenLine(out, n), "set g_gametype 2 ; map ");
        out = Put(Put(out, entry), " ; set nextmap vstr d");
        out = CloseLine(PutNext(out, n, last));
        break;
    case RotationStyle::AbStopwatch:
        out = PutOpening(out, n, entry);
        ++n;
        out = PutRestart(out, n, 2, last);
        break;
    case RotationStyle::AbbaStopwatch:
        out = PutOpening(out, n, entry);
        ++n;
        out = PutRestart(out, n, 2, false);
        ++n;
        out = PutRestart(out, n, 3, false);
        ++n;
        out = PutRestart(out, n, 4, last);
        break;
    case RotationStyle::Campaign:
        return out;  // campaign entries go into the definition, not the script
    }
    ++n;
    return out;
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

unsigned CycleLinesPerEntry(RotationStyle style) {
    return style == RotationStyle::AbbaStopwatch ? 4 : style == RotationStyle::AbStopwatch ? 2 : 1;
}

void WriteCycleScript(RotationStyle style, const RotationList& rotation,
                      const std::function<void(std::string_view)>& emit) {
    std::string buffer(256 * 1024, '\0');
    size_t used = 0;
    unsigned n = 1;
    for (size_t k = 0; k < rotation.size(); ++k) {
        size_t room = CycleEntryRoom(style, rotation[k]);
        if (used + room > buffer.size()) {
            emit(std::string_view(buffer.data(), used));
            used = 0;
            if (room > buffer.size()) buffer.resize(room);  // one very long entry
        }
        char* end = AppendCycleEntry(buffer.data() + used, style, n, rotation[k], k + 1 == rotation.size());
        used = static_cast<size_t>(end - buffer.data());
    }
    emit(std::string_view(buffer.data(), used));
    emit(kClosingLine);
}

}  // namespace zindle
