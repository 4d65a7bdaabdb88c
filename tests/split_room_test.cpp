#include "djvu/SplitRoom.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::TempFolder;

// Each part of the room counts: the split, the rebuilt pages (half the target), the bundled copy of an indirect
// target, the pics and half a 4 KiB block a file (the components, six chunk files a pic, the bundled copy).
TEST(SplitRoomNeeded, CountsTheSplitTheRebuiltPagesTheBundledCopyThePicsAndAHalfBlockAFile)
{
    TempFolder folder;
    const std::string bundled = folder.Write("book.djvu", std::string(10'000, 'b'));
    const std::vector<std::string> indirect {folder.Write("index.djvu", std::string(1000, 'i')),
        folder.Write("p1.djvu", std::string(4000, 'p')), folder.Write("p2.djvu", std::string(5000, 'p'))};
    folder.Write("pics/p001.djvu", std::string(3000, 'c'));
    folder.Write("pics/p002.djvu", std::string(2500, 'c'));
    const std::string pics = folder.str() + "pics";

    EXPECT_EQ(SplitRoomNeeded({bundled}, 2, false, pics), 10'000 + 5000 + 5500 + (2 + 12) * 2048u);
    EXPECT_EQ(SplitRoomNeeded(indirect, 2, true, pics), 10'000 + 5000 + 10'000 + 5500 + (2 + 12 + 1) * 2048u);
    EXPECT_EQ(SplitRoomNeeded({bundled}, 2, false, folder.str() + "none"), 10'000 + 5000 + 2 * 2048u);
}

}  // namespace
}  // namespace quillory
