/*
 * Checks the order, removal and duplicate handling of the file list and the name comparison behind
 * its sorting. Entries are appended with their append position as path, so after a sort or a
 * removal the path still tells where an entry came from. That makes the order among equal names
 * visible, which the names alone could not show.
 */
#include "filelist/FileList.h"

#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quillory::FileEntry;
using quillory::FileList;
using quillory::NameLess;
using quillory::NamesEqual;

namespace {

// The list of the given names; each path tells the entry's append position ("0", "1", ...).
FileList ListOf(const std::vector<std::string>& names)
{
    FileList list;
    for (std::size_t i = 0; i < names.size(); ++i)
        list.Append({names[i], std::to_string(i)});
    return list;
}

std::vector<std::string> NamesAndPositions(const FileList& list)
{
    // Name and position are joined, as in "p10.tif@1", so that one vector comparison checks both
    // the order and the identity of the entries.
    std::vector<std::string> result;
    for (const FileEntry& entry : list.entries())
        result.push_back(entry.name + "@" + entry.path);
    return result;
}

struct SortCase {
    const char* what;
    std::vector<std::string> appended;
    std::vector<std::string> sorted;  // name@append position
};

// GoogleTest finds this function by its name and argument type and uses it to print the parameter
// of a failed case.
void PrintTo(const SortCase& sortCase, std::ostream* out)
{
    *out << sortCase.what;
}

class SortByName : public ::testing::TestWithParam<SortCase> { };

TEST_P(SortByName, OrdersByFoldedUnsignedBytesAndKeepsEqualNamesInAppendOrder)
{
    FileList list = ListOf(GetParam().appended);
    list.SortByName();
    EXPECT_EQ(NamesAndPositions(list), GetParam().sorted);
}

// The direction of folding matters for the characters between 'Z' and 'a'. In "AB.tif" the B is
// compared as 'b' (0x62), which is above '_' (0x5F), so "a_b.tif" comes first; folding to upper
// case would compare 0x42 and reverse them. The last case needs unsigned bytes: 0xC3 is 195 and
// follows 'z' (122), but as a signed char it would be negative and come first.
INSTANTIATE_TEST_SUITE_P(Cases, SortByName,
    ::testing::Values(SortCase {"empty", {}, {}},  //
        SortCase {"one", {"p1.tif"}, {"p1.tif@0"}},
        SortCase {"digits as characters", {"p9.tif", "p10.tif", "P1.tif"}, {"P1.tif@2", "p10.tif@1", "p9.tif@0"}},
        SortCase {"underscore before a letter", {"ab.tif", "a_b.tif"}, {"a_b.tif@1", "ab.tif@0"}},
        SortCase {"letters folded before comparing", {"AB.tif", "a_b.tif"}, {"a_b.tif@1", "AB.tif@0"}},
        SortCase {"dot before a letter", {"p1a.tif", "p1.tif"}, {"p1.tif@1", "p1a.tif@0"}},
        SortCase {"beginning first", {"p1.tif.bak", "p1.tif"}, {"p1.tif@1", "p1.tif.bak@0"}},
        SortCase {"equal names keep their order", {"a.tif", "A.tif", "a.tif"}, {"a.tif@0", "A.tif@1", "a.tif@2"}},
        SortCase {"bytes above 127 after ASCII", {"\xC3\xA9.tif", "z.tif"}, {"z.tif@1", "\xC3\xA9.tif@0"}}),
    [](const ::testing::TestParamInfo<SortCase>& tested) { return quillory::testing::CaseName(tested.param.what); });

TEST(SortByName, KeepsAppendOrderAmongManyEqualNames)
{
    // Folding leaves three groups: p1.tif and p2.tif in two spellings each, and p10.tif. The index
    // i * 7 % 5 runs through 0, 2, 4, 1, 3, so the spellings are mixed and each one is appended
    // 2000 times.
    const std::vector<std::string> variants = {"p2.tif", "P1.TIF", "p1.tif", "P2.tif", "p10.tif"};
    FileList list;
    for (int i = 0; i < 10000; ++i)
        list.Append({variants[static_cast<std::size_t>(i * 7 % 5)], std::to_string(i)});

    list.SortByName();

    for (int i = 1; i < list.Count(); ++i) {
        const FileEntry& before = list.At(i - 1);
        const FileEntry& after = list.At(i);
        // Checking neighbours is enough, because the order carries over from pair to pair. The
        // assertion ends the test at the first wrong pair instead of reporting thousands.
        ASSERT_FALSE(NameLess(after.name, before.name)) << "at " << i;
        if (NamesEqual(before.name, after.name)) {
            // The positions are compared as numbers, since as text "10" would come before "9".
            ASSERT_LT(std::stoi(before.path), std::stoi(after.path)) << "at " << i;
        }
    }
}

TEST(NameComparison, FoldsUpperCaseOnly)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
        bool equal;
    };
    // When both flags are false, the first name is the greater one, as with "ab" and "a". The pair
    // \xC4 and \xE4 would be equal if Latin-1 letters were folded; here they stay different and
    // are ordered by byte value.
    const Case cases[] = {
        {"A.tif", "a.tif", false, true}, {"a.tif", "A.TIF", false, true}, {"a", "ab", true, false},
        {"ab", "a", false, false}, {"", "a", true, false}, {"", "", false, true},
        {"[", "a", true, false},  // '[' sorts before every folded letter
        {"\xC4", "\xE4", true, false},  // bytes above 127 are not folded
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameLess(c.a, c.b), c.less) << c.a << " < " << c.b;
        EXPECT_EQ(NamesEqual(c.a, c.b), c.equal) << c.a << " == " << c.b;
    }
}

TEST(FileList, RemoveAtMovesTheLaterEntriesForward)
{
    FileList list = ListOf({"a", "b", "c", "d"});
    list.RemoveAt(1);
    EXPECT_EQ(NamesAndPositions(list), (std::vector<std::string> {"a@0", "c@2", "d@3"}));
    // Indices refer to the list as it is now. After b has gone, index 2 is d, which was appended
    // at position 3.
    list.RemoveAt(2);
    EXPECT_EQ(NamesAndPositions(list), (std::vector<std::string> {"a@0", "c@2"}));
    list.RemoveAt(0);
    EXPECT_EQ(NamesAndPositions(list), (std::vector<std::string> {"c@2"}));
}

TEST(FileList, HoldsTheSameFileTwice)
{
    FileList list;
    list.Append({"a.sep.tif", "/one/a.sep.tif"});
    list.Append({"a.sep.tif", "/one/a.sep.tif"});
    list.Append({"a.sep.tif", "/two/a.sep.tif"});
    // The three names are equal, so sorting must leave them in append order and the entry from
    // /two stays last. The count of 3 shows that neither an equal name nor an equal path merges
    // entries.
    list.SortByName();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(2).path, "/two/a.sep.tif");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
