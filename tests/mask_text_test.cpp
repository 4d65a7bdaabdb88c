#include "convert/MaskText.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::TempFolder;

// The share of text pixels counts the pixels of each row, not the padding bits after a row's last pixel, and a
// file that is not a whole raw PBM gives nothing.
TEST(MaskTextShare, CountsTheBlackPixelsOfARawPbmWithoutTheRowsPadding)
{
    const TempFolder folder;
    const struct {
        const char* name;
        std::string bytes;
        std::optional<double> share;
    } cases[] {
        {"white", std::string("P4\n10 2\n") + std::string(4, '\0'), 0.0},
        {"padding set", std::string("P4\n10 2\n") + std::string("\x80\x7f\x00\x3f", 4), 2.0 / 20},  // 1 + 1, 0
        {"all black", std::string("P4\n# a comment\n3 1\n") + "\xff", 1.0},
        {"cut short", std::string("P4\n10 2\n") + std::string(3, '\xff'), std::nullopt},
        {"plain PBM", "P1\n2 1\n1 0\n", std::nullopt},
        {"no size", "P4\n\n", std::nullopt},
    };
    for (const auto& [name, bytes, share] : cases) {
        SCOPED_TRACE(name);
        const std::optional<double> found = MaskTextShare(folder.Write(std::string(name) + ".pbm", bytes));
        ASSERT_EQ(found.has_value(), share.has_value());
        if (share) {
            EXPECT_DOUBLE_EQ(*found, *share);
        }
    }
    EXPECT_FALSE(MaskTextShare(folder.str() + "missing.pbm"));
}

}  // namespace
}  // namespace quillory
