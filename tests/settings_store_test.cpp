/*
 * Tests reading and writing an INI file of settings through the free functions and through
 * SettingsStore. Each test works on settings.ini in a temporary folder of its own, and the writing
 * tests compare the whole file byte by byte, so a change to a neighbouring line, a line end or a
 * comment shows up. Reads of missing files, sections and keys give an empty text and 0. Writes
 * that cannot be carried out must leave the file as it was. The last test reads from two threads
 * while a third one writes.
 */
#include "settings/SettingsStore.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <thread>
#include <vector>

namespace quillory {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string Write(const std::string& contents) const { return folder.Write("settings.ini", contents); }
    std::string Contents() const { return folder.Read("settings.ini"); }
    // The order of a directory_iterator is unspecified, so a comparison with a fixed list holds
    // only while one name is expected.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        return names;
    }

    TempFolder folder;
    // Made from `folder`, which therefore has to be declared first.
    std::string path = folder.str() + "settings.ini";
};

// A file as the Windows profile functions and a text editor leave it.
const std::string kHandWritten = std::string("; Quillory settings\r\n")
    + "[General]\r\n"
      "  Language = russian  \r\n"
      "CHECKBSF=1\r\n"
      "Quoted=\"  padded  \"\r\n"
      "Single='x'\r\n"
      "HalfQuoted=\"abc\r\n"
      "Long="
    + std::string(300, 'L')
    + "\r\n"
      "Minus=-1\r\n"
      "Plus=+12\r\n"
      "BlankSeven=\" 7\"\r\n"
      "SevenUp=7 up\r\n"
      "Letters=abc\r\n"
      "Huge=99999999999\r\n"
      "HugeNegative=-99999999999\r\n"
      "Empty=\r\n"
      "Dup=first\r\n"
      "Dup=second\r\n"
      "BareKey\r\n"
      "; Dup=comment\r\n"
      "\r\n"
      "[ Other ]\r\n"
      "k = v\r\n"
      "[general]\r\n"
      "OnlyInSecond=x\r\n";

// One lookup with both of its answers: `text` is what ReadString gives and `number` what ReadInt
// makes of the same line.
struct ReadCase {
    const char* section;
    const char* key;
    std::string text;
    int number;
};

TEST_F(SettingsStoreTest, ReadsFilesWrittenInTheWindowsFormat)
{
    Write(kHandWritten);
    // Blanks round a value go, then one matching pair of quotes, which keeps the blanks inside it;
    // a lone opening quote stays. A number is read from the front, past blanks and a sign, up to
    // the first character that is no digit: "7 up" gives 7 and "abc" gives 0. Numbers too big for
    // an int stop at INT_MAX or INT_MIN. The 300 letters of Long come back cut to kMaxValueLength,
    // and of two equal keys the first one counts.
    const ReadCase cases[] = {
        {"general", "language", "russian", 0},
        {"GENERAL", "CheckBsf", "1", 1},
        {"General", "Quoted", "  padded  ", 0},
        {"General", "Single", "x", 0},
        {"General", "HalfQuoted", "\"abc", 0},
        {"General", "Long", std::string(kMaxValueLength, 'L'), 0},
        {"General", "Minus", "-1", -1},
        {"General", "Plus", "+12", 12},
        {"General", "BlankSeven", " 7", 7},
        {"General", "SevenUp", "7 up", 7},
        {"General", "Letters", "abc", 0},
        {"General", "Huge", "99999999999", INT_MAX},
        {"General", "HugeNegative", "-99999999999", INT_MIN},
        {"General", "Empty", "", 0},
        {"General", "Missing", "", 0},
        {"General", "Dup", "first", 0},
        {"General", "BareKey", "", 0},
        {"General", "; Dup", "", 0},
        {" Other ", " K ", "v", 0},
        {"General", "OnlyInSecond", "", 0},  // a repeated section is not read
        {"Missing", "Language", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ReadString(path, c.section, c.key), c.text);
        EXPECT_EQ(ReadInt(path, c.section, c.key), c.number);
    }
}

TEST_F(SettingsStoreTest, MissingFileReadsEmpty)
{
    EXPECT_EQ(ReadString(path, kSectionGeneral, "Language"), "");
    EXPECT_EQ(ReadInt(path, kSectionGeneral, "SliderBg"), 0);
    // Reading must not create the file.
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsStoreTest, ReadSkipsAByteOrderMarkAndNeverCutsInsideACharacter)
{
    // Each "Ж" takes two bytes in UTF-8, so the value is 200 + 30 * 2 = 260 bytes long. The 252
    // bytes expected below are the 200 letters and 26 whole "Ж"; one byte more would split the
    // 27th.
    std::string value = std::string(200, 'a');
    for (int i = 0; i < 30; ++i)
        value += "Ж";
    Write("\xEF\xBB\xBF[General]\nLanguage=Русский\nLong=" + value + "\n");
    EXPECT_EQ(ReadString(path, "General", "Language"), "Русский");
    EXPECT_EQ(ReadString(path, "General", "Long"), value.substr(0, 252));
}

// One write: the file's bytes before it, the arguments of WriteString, and the file's bytes after
// it.
struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    std::string after;
};

TEST_F(SettingsStoreTest, WriteStringChangesOnlyItsOwnLine)
{
    // With CRLF line ends here and bare LF in the shorter cases, the results also show that a new
    // line takes the line end the file already uses.
    const std::string windows = "; c\r\n[General]\r\n  language = russian  \r\nOther=1\r\n\r\n[Current]\r\nx=1\r\n";
    // A replaced line loses the blanks round its key and "=". A new key goes after the last key
    // line of its section, before the blank line that follows, or right under the header when
    // there are no keys. A value is cut at its first line break, so "k2=two" cannot become a line
    // of its own.
    const WriteCase cases[] = {
        {"existing key replaced in place, its spelling kept", windows, "GENERAL", "Language", "english",
            "; c\r\n[General]\r\nlanguage=english\r\nOther=1\r\n\r\n[Current]\r\nx=1\r\n"},
        {"missing key after the last key line", windows, "General", "New", "v",
            "; c\r\n[General]\r\n  language = russian  \r\nOther=1\r\nNew=v\r\n\r\n[Current]\r\nx=1\r\n"},
        {"missing section at the end", windows, "Options", "A", "b", windows + "[Options]\r\nA=b\r\n"},
        {"empty value", windows, "Current", "x", "",
            "; c\r\n[General]\r\n  language = russian  \r\nOther=1\r\n\r\n[Current]\r\nx=\r\n"},
        {"last line without line end", "[General]\r\nA=1", "General", "B", "2", "[General]\r\nA=1\r\nB=2\r\n"},
        {"section without keys", "[General]\n; note\n\n[Next]\n", "General", "A", "1",
            "[General]\nA=1\n; note\n\n[Next]\n"},
        {"first of two duplicate keys", "[G]\nk=1\nk=2\n", "g", "K", "9", "[G]\nk=9\nk=2\n"},
        {"first of two duplicate sections", "[G]\na=1\n[H]\n[G]\nb=2\n", "G", "b", "3",
            "[G]\na=1\nb=3\n[H]\n[G]\nb=2\n"},
        {"a line break ends the value", "[G]\n", "G", "k", "one\nk2=two", "[G]\nk=one\n"},
        {"text before the first section is no key", "k=0\n", "G", "k", "1", "k=0\n[G]\nk=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.before);
        WriteString(path, c.section, c.key, c.value);
        EXPECT_EQ(Contents(), c.after);
    }
}

// A file name is the key of its per-file parameters; one that a line could not carry is not written at all,
// so that no line piles up that no read finds and no section survives its deletion.
TEST_F(SettingsStoreTest, KeysAndSectionsThatCouldNotBeReadBackAreNotWritten)
{
    const std::string before = "[Current]\nx.sep.tif=1:1:5:25:0\n";
    // Written out, these would be read as something else: the first would split at its "=", the
    // second would be a comment, the third a section header, the fourth two lines, and the last
    // has nothing left once its blanks are trimmed.
    for (const char* key : {"a=b.sep.tif", ";c.sep.tif", "[x] p1.sep.tif", "two\nlines.tif", "  "}) {
        Write(before);
        WriteString(path, kSectionCurrent, key, "0:0:0:0:0");
        WriteString(path, kSectionCurrent, key, "1:0:0:0:0");
        EXPECT_EQ(Contents(), before) << key;
        EXPECT_EQ(ReadString(path, kSectionCurrent, key), "") << key;
    }
    // A "]" or a line break inside the name would end the header early. The refusal holds for
    // WriteEmptySection as well as for WriteString.
    for (const char* section : {"A]B", "", "new\nline"}) {
        Write(before);
        WriteString(path, section, "k", "v");
        WriteEmptySection(path, section);
        EXPECT_EQ(Contents(), before) << section;
    }
    DeleteSection(path, kSectionCurrent);
    EXPECT_EQ(Contents(), "");
}

TEST_F(SettingsStoreTest, WriteCreatesAMissingFile)
{
    WriteString(path, kSectionGeneral, "Language", "english");
    // A file made from nothing gets LF line ends and starts with the section header.
    EXPECT_EQ(Contents(), "[General]\nLanguage=english\n");
}

TEST_F(SettingsStoreTest, WriteIntWritesDecimalTextThatReadsBackAsText)
{
    SettingsStore store(path);
    store.WriteInt(kSectionGeneral, "SliderBg", 0);
    store.WriteInt(kSectionGeneral, "Negative", -15);
    // The text tells a stored 0 from a missing key, which reads as ""; ReadInt gives 0 for both.
    EXPECT_EQ(store.ReadString(kSectionGeneral, "SliderBg"), "0");
    EXPECT_EQ(store.ReadInt(kSectionGeneral, "Negative"), -15);
    EXPECT_EQ(Contents(), "[General]\nSliderBg=0\nNegative=-15\n");
}

TEST_F(SettingsStoreTest, WriteEmptySectionRemovesTheKeysOnly)
{
    // There is no file yet: the call creates one that holds the bare header.
    WriteEmptySection(path, kSectionGeneral);
    EXPECT_EQ(Contents(), "[General]\n");

    Write("[General]\r\na=1\r\n; note\r\nb=2\r\n[Other]\r\nc=3\r\n");
    WriteEmptySection(path, "general");
    // The comment line stays, and the header keeps the spelling it had, though it was asked for as
    // "general".
    EXPECT_EQ(Contents(), "[General]\r\n; note\r\n[Other]\r\nc=3\r\n");
}

TEST_F(SettingsStoreTest, DeleteSectionRemovesEveryCopyWithItsLines)
{
    Write("[General]\r\na=1\r\n[Current]\r\nx=1\r\n; per file\r\n\r\n[Other]\r\nc=3\r\n[current]\r\ny=2\r\n");
    DeleteSection(path, kSectionCurrent);
    EXPECT_EQ(Contents(), "[General]\r\na=1\r\n[Other]\r\nc=3\r\n");
    // Only the first section of a name is read, so a second copy left behind would come to light
    // once the first was gone, and its "y" would be found.
    EXPECT_EQ(ReadString(path, kSectionCurrent, "y"), "");
}

TEST_F(SettingsStoreTest, DeleteOfAMissingSectionLeavesTheFileAlone)
{
    Write("[General]\na=1");
    DeleteSection(path, kSectionCurrent);
    // The last line still has no line end: a deletion that finds nothing does not even tidy the
    // file.
    EXPECT_EQ(Contents(), "[General]\na=1");

    fs::remove(path);
    DeleteSection(path, kSectionCurrent);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(SettingsStoreTest, AWriteKeepsTheFilePermissionsAndLeavesNoTemporaryFile)
{
    Write("[General]\na=1\n");
    // Mode 0640 is neither the 0644 a new file gets under the common umask 022 nor the 0600 of
    // mkstemp, so a write that swaps in a new file has to carry the old mode over.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteString(path, kSectionGeneral, "a", "2");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(FolderEntries(), std::vector<std::string> {"settings.ini"});
}

TEST_F(SettingsStoreTest, AWriteToAReadOnlyFileOrFolderChangesNothing)
{
    const std::string before = "[General]\r\nLanguage=russian\r\n";
    Write(before);
    // First half: the folder can be written but the file is read-only, and that alone must stop
    // both the write and the deletion.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    WriteString(path, kSectionGeneral, "Language", "english");
    DeleteSection(path, kSectionGeneral);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(ReadString(path, kSectionGeneral, "Language"), "russian");

    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // Second half: the file can be written again, but its folder allows no new entry and no
    // rename, so neither a temporary file nor new.ini can appear.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    WriteString(path, kSectionGeneral, "Language", "english");
    WriteString(folder.str() + "new.ini", kSectionGeneral, "Language", "english");
    // Gives the folder its rights back, since without write permission no entry could be removed
    // from it.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(Contents(), before);
    EXPECT_EQ(FolderEntries(), std::vector<std::string> {"settings.ini"});
}

TEST_F(SettingsStoreTest, AWriteIntoAMissingFolderIsDropped)
{
    WriteString(folder.str() + "no/such/settings.ini", kSectionGeneral, "Language", "english");
    // The write does not create the folders on the way to its file.
    EXPECT_FALSE(fs::exists(folder.path() / "no"));
}

TEST_F(SettingsStoreTest, ThreadsReadWhileAnotherThreadWrites)
{
    Write("[General]\nLanguage=russian\n");
    // Language is never changed, so each read must find it whatever the writer is doing to
    // SliderBg; a read of a half-written file would give another text and be counted.
    auto reader = [this] {
        int wrong = 0;
        for (int i = 0; i < 300; ++i)
            wrong += ReadString(path, kSectionGeneral, "Language") == "russian" ? 0 : 1;
        return wrong;
    };
    int wrongFirst = 0;
    int wrongSecond = 0;
    // Each thread sets a counter of its own, which is looked at only after join, so the counters
    // need no lock.
    std::thread first([&] { wrongFirst = reader(); });
    std::thread second([&] { wrongSecond = reader(); });
    // The first round adds the SliderBg line and the other 99 replace it, so the file changes
    // under the readers both in length and in content.
    for (int i = 0; i < 100; ++i)
        WriteInt(path, kSectionGeneral, "SliderBg", i);
    first.join();
    second.join();
    EXPECT_EQ(wrongFirst, 0);
    EXPECT_EQ(wrongSecond, 0);
    EXPECT_EQ(ReadInt(path, kSectionGeneral, "SliderBg"), 99);
}

}  // namespace
}  // namespace quillory
