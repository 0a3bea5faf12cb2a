#pragma once
// An archive reader written for the tests alone, apart from the writer's zip
// code: walks the local headers, inflates every entry, checks each CRC and
// checks that the central directory agrees. Fails the current test on any
// mismatch.
#include <map>
#include <string>

namespace zindle::test {

struct ReadEntry {
    int method = -1;
    std::string data;
};

// Entries by name, in archive order lost; empty on failure (with a test failure).
std::map<std::string, ReadEntry> ReadZipChecked(const std::string& archive);

}  // namespace zindle::test
