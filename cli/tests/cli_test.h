#pragma once
// A folder of its own for each test, and zindle-cli run in-process with its
// output and errors captured.
#include <sstream>
#include <string>
#include <vector>

#include "cli/run_cli.h"
#include "rotation/tests/test_support.h"

namespace zindle::test {

class CliTest : public WriterTest {
protected:
    int Run(std::vector<std::string> args) {
        out_.str("");
        err_.str("");
        return RunCli(args, out_, err_);
    }
    std::ostringstream out_, err_;
};

}  // namespace zindle::test
