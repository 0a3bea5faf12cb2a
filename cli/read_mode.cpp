/*
 * Turns a rotation script or campaign package into text for the command line. ReadReported reads
 * the file and sends everything except the reading itself to err: a map package is refused, a
 * refusal is printed, and notes and left-out entries are listed. PrintRotationFile and
 * AddRotationMaps both build on it. CEscaped renders the campaign description so that control
 * bytes show as escapes.
 */
#include "cli/read_mode.h"

#include "cli/style_words.h"
#include "rotation/files/file_system.h"
#include "rotation/reading/rotation_reading.h"

namespace zindle {
namespace {

// Texts separate lines by CR LF; a terminal wants "\n".
std::string Lines(const std::string& text) {
    std::string out;
    // Every CR is dropped, including a lone one, and the text ends with one added newline.
    for (char c : text)
        if (c != '\r') out += c;
    return out + "\n";
}

// The reading of path, with what it left out and noted on err; nothing when
// it could not be read (the reason on err too).
std::optional<RotationReading> ReadReported(const std::string& path, std::ostream& err) {
    ReadOutcome read = ReadRotationFile(path, SystemFiles(), SystemPackages());
    if (read.mapPackage) {
        // For a map package, this message is the only one printed, and no reading is returned.
        err << "zindle-cli: " << path << " holds no campaign: it is a map package, not a rotation.\n";
        return std::nullopt;
    }
    if (!read.reading) {
        err << Lines(read.refusal);
        return std::nullopt;
    }
    // Notes and left-out entries go to err before the reading is returned, so the caller's output
    // on out follows them.
    for (const std::string& note : read.reading->notes) err << "note: " << Lines(note);
    for (const LeftOutEntry& e : read.reading->leftOut) err << "left out: " << e.entry << ": " << e.reason << "\n";
    return read.reading;
}

}  // namespace

std::string CEscaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        // The byte is read as unsigned so that bytes from 0x80 up, as in UTF-8, compare above 0x7F
        // and pass through unchanged.
        unsigned char u = static_cast<unsigned char>(c);
        switch (c) {
        case '\\':
            out += "\\\\";
            continue;
        case '\a':
            out += "\\a";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\v':
            out += "\\v";
            continue;
        default:
            break;
        }
        // For 0x1B: 0x1B >> 6 is 0, (0x1B >> 3) & 7 is 3, and 0x1B & 7 is 3, which gives "\033".
        // For 0x7F the result is "\177".
        if (u < 0x20 || u == 0x7F) {
            // Three octal digits: no following character can extend the escape.
            out += '\\';
            out += static_cast<char>('0' + (u >> 6));
            out += static_cast<char>('0' + ((u >> 3) & 7));
            out += static_cast<char>('0' + (u & 7));
        } else {
            out += c;
        }
    }
    return out;
}

int PrintRotationFile(const std::string& path, std::ostream& out, std::ostream& err) {
    std::optional<RotationReading> reading = ReadReported(path, err);
    // Exit code 1; the reason is already on err.
    if (!reading) return 1;
    const ScriptJob& job = reading->job;
    out << "style: " << StyleWord(job.style) << "\n";
    out << "name: " << job.configName << "\n";
    // Only a campaign has a number and a description to show; the other styles print style, name
    // and maps.
    if (job.style == RotationStyle::Campaign) {
        out << "number: " << job.campaignNumber << "\n";
        out << "description: " << CEscaped(reading->description) << "\n";
    }
    for (const MapName& map : job.rotation) out << "map: " << map << "\n";
    return 0;
}

bool AddRotationMaps(const std::string& path, RotationList& rotation, std::ostream& err) {
    std::optional<RotationReading> reading = ReadReported(path, err);
    if (!reading) return false;
    // The maps are appended after whatever rotation already holds, so maps given as arguments come
    // first.
    rotation.insert(rotation.end(), reading->job.rotation.begin(), reading->job.rotation.end());
    return true;
}

}  // namespace zindle
