// Feeds arbitrary bytes to the reader of --maps-from lists and compares the
// maps it appends with a plain reading of the same bytes, one byte at a time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/map_list.h"

namespace {

std::vector<std::string> PlainReading(const std::string& bytes) {
    std::vector<std::string> maps;
    std::string line;
    auto endLine = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool blank = true;
        for (char c : line)
            if (c != ' ' && c != '\t') blank = false;
        if (!blank) maps.push_back(line);
        line.clear();
    };
    const size_t start = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t i = start; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            endLine();
        else
            line += bytes[i];
    }
    endLine();  // the last line needs no line end
    return maps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    zindle::RotationList rotation{"given"};  // maps from the command line come first
    zindle::AddMapLines(bytes, rotation);
    std::vector<std::string> expected{"given"};
    for (std::string& m : PlainReading(bytes)) expected.push_back(std::move(m));
    if (rotation != expected) std::abort();
    return 0;
}
