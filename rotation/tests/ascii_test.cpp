// IsAscii reads eight bytes at a time: a byte of 0x80 or more is found at
// every place of every length, in the words and in the tail.
#include <gtest/gtest.h>

#include <string>

#include "rotation/files/file_system.h"

namespace zindle {
namespace {

TEST(IsAscii, FindsAHighByteAnywhere) {
    for (size_t size = 0; size <= 19; ++size) {
        std::string text(size, '\x7F');
        EXPECT_TRUE(IsAscii(text)) << size;
        for (size_t at = 0; at < size; ++at) {
            for (char high : {'\x80', '\xC3', '\xFF'}) {
                std::string with = text;
                with[at] = high;
                EXPECT_FALSE(IsAscii(with)) << "size " << size << ", at " << at;
            }
        }
    }
}

}  // namespace
}  // namespace zindle
