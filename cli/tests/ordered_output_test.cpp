// zindle-cli's output buffer: few writes, nothing lost, the two streams in
// the order they were given, pieces cut only at line ends.
#include "cli/ordered_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zindle {
namespace {

struct Piece {
    OutputStream stream;
    std::string bytes;
};

class OrderedOutputTest : public ::testing::Test {
protected:
    // Records each handed-over piece with its stream, so the tests can check both the grouping and
    // the order.
    OrderedOutput::Sink Sink() {
        return [this](OutputStream s, std::string_view b) { pieces_.push_back({s, std::string(b)}); };
    }
    // Joins one stream's pieces in the order they were handed over.
    std::string All(OutputStream s) const {
        std::string all;
        for (const Piece& p : pieces_)
            if (p.stream == s) all += p.bytes;
        return all;
    }
    std::vector<Piece> pieces_;
};

TEST_F(OrderedOutputTest, ManyLinesLeaveInFewWholeLinePiecesAndNothingIsLost) {
    std::string expected;
    {
        // The 1000 is a size bound, shown by the piece-count check below.
        OrderedOutput output(Sink(), 1000);
        for (int i = 0; i < 500; ++i) {
            // A two-byte character in every line means a cut at an arbitrary byte could split it;
            // cuts only at line ends cannot.
            const std::string map = "m\xC3\xA9" + std::to_string(i);  // a two-byte character in every line
            output.err() << "warning: " << map << ": missing\n";
            expected += "warning: " + map + ": missing\n";
        }
        output.err() << "no line end";  // handed over when the output goes
        expected += "no line end";
    }
    EXPECT_EQ(All(OutputStream::Err), expected);
    // With 500 lines and a 1000-byte bound, at most total / 1000 + 1 pieces reach the sink.
    EXPECT_LE(pieces_.size(), expected.size() / 1000 + 1);
    // Every piece but the last ends a line; the last holds the unterminated tail.
    for (size_t i = 0; i + 1 < pieces_.size(); ++i) EXPECT_EQ(pieces_[i].bytes.back(), '\n') << "piece " << i;
}

TEST_F(OrderedOutputTest, TheStreamsKeepTheOrderTheyWereGivenIn) {
    OrderedOutput output(Sink());
    output.err() << "warning: a\n"
                 << "warning: b\n";
    // Nothing reaches the sink before a flush.
    EXPECT_TRUE(pieces_.empty());  // still buffered
    // Consecutive writes to one stream join into one piece, and a switch of stream starts a new
    // one.
    output.out() << "Objective Cycle\n";
    output.err() << "warning: c\n";
    output.out() << 'x' << "\n";
    output.Flush();
    const std::vector<std::pair<OutputStream, std::string>> expected = {
        {OutputStream::Err, "warning: a\nwarning: b\n"},
        {OutputStream::Out, "Objective Cycle\n"},
        {OutputStream::Err, "warning: c\n"},
        {OutputStream::Out, "x\n"},
    };
    ASSERT_EQ(pieces_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pieces_[i].stream, expected[i].first) << i;
        EXPECT_EQ(pieces_[i].bytes, expected[i].second) << i;
    }
    // std::flush hands over a piece with no line end at once.
    output.out() << "flushed" << std::flush;
    ASSERT_EQ(pieces_.size(), 5u);
    EXPECT_EQ(pieces_.back().bytes, "flushed");
}

}  // namespace
}  // namespace zindle
