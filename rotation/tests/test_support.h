#pragma once
// Shared helpers of the writer's tests: a private directory per test, file
// access through std::filesystem (independent of the writer's own file code),
// and a host that records what the writer asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rotation/packages/map_check.h"
#include "rotation/script/script_host.h"
#include "rotation/zip/zip_archive_component.h"

namespace zindle::test {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8);
std::string Utf8Of(const fs::path& path);

std::string ReadBytes(const fs::path& path);
void WriteBytes(const fs::path& path, const std::string& bytes);
std::string Golden(const std::string& name);
// Names in a directory, sorted.
std::vector<std::string> ListNames(const fs::path& dir);
// "a\r\nb\r\n" from {"a", "b"}.
std::string CrLfLines(const std::vector<std::string>& lines);

// A fresh directory for one test, with the user's temporary folder pointed
// into it (so the writer's scratch can be watched), removed afterwards.
class WriterTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The directory the scripts go to, as the writer is given it (no separator).
    std::string Dir() const { return Utf8Of(dir_); }
    fs::path dir_;
    fs::path temp_;  // the user's temporary folder during the test

private:
    fs::path root_;
    std::string savedTemp_;
};

class RecordingHost : public ScriptHost {
public:
    std::optional<std::string> answer = std::string();  // nothing: the prompt is cancelled
    bool replace = true;                                // the answer to the package question
    std::vector<std::string> prompts;
    std::vector<std::string> replaceAsked;  // the package paths asked about
    ZipArchiveComponent zip;
    std::optional<std::string> AskText(const std::string& prompt) override {
        prompts.push_back(prompt);
        return answer;
    }
    bool ReplaceEarlierPackage(const std::string& packagePath) override {
        replaceAsked.push_back(packagePath);
        return replace;
    }
    // The answer to the missing-maps question, and the reports it was asked with.
    bool writeDespiteMissing = true;
    std::vector<MapCheckReport> mapReports;
    bool WriteDespiteMissingMaps(const MapCheckReport& report) override {
        mapReports.push_back(report);
        return writeDespiteMissing;
    }
    ZipComponent& Zip() override { return zip; }
};

}  // namespace zindle::test
