/*
 * Checks that the text keys listed here and the captions of both windows have a built-in text that
 * is neither empty nor too long, and compares a sample of texts word for word. Both tests go
 * through BuiltinText, which finds a text by its number; the keys serve to name the entry in a
 * failure.
 */
#include "i18n/BuiltinTexts.h"
#include "i18n/CaptionKeys.h"
#include "i18n/TextKeys.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace quillory {
namespace {

using namespace texts;

// Kept by hand: a key that is not in this list is not checked, and adding one also changes the
// count of 50 expected below.
const std::vector<TextKey> kEveryTextKey = {
    STRING_CREATE_NEW_FOLDER,
    STRING_OPEN_FOLDER,
    STRING_CHOOSE_INPUT_FILES,
    STRING_CHOOSE_OUTPUT_FOLDER,
    STRING_CANCEL,
    STRING_NEW_FOLDER,
    STRING_NEW_FOLDER_NAME,
    STRING_ERROR_ON_FILE,
    STRING_FIT_BITMAPS,
    STRING_ONLY_24_8_BITMAPS,
    STRING_RASTER_FILES,
    STRING_FILES,
    STRING_LIST_COLUMN0,
    STRING_LIST_COLUMN1,
    STRING_NON_NUMERIC,
    STRING_NOT_EQUAL1,
    STRING_NOT_EQUAL2,
    STRING_NOT_EQUAL3,
    STRING_NOT_EQUAL4,
    STRING_NOT_NUMBER1,
    STRING_NOT_NUMBER2,
    STRING_NOT_NUMBER3,
    STRING_NOT_NUMBER4,
    STRING_SK_BACKGROUND_FILES,
    STRING_BACK_FILES,
    STRING_REMOVE_FILE,
    STRING_FROM_LIST,
    STRING_PROCESSED_PAGES,
    STRING_OF,
    STRING_PROGRESS_STATUS,
    STRING_PROGRESS,
    STRING_CONVERSION_FAILED,
    STRING_CONVERSION_STOPPED,
    STRING_CONVERSION_SUCCESS,
    STRING_INSERTION_STATUS,
    STRING_INSERTION,
    STRING_WRONG_DJVU,
    STRING_WRONG_OUTDJVU,
    STRING_WRONG_DJVUPICS,
    STRING_WRONG_INSERT,
    STRING_INSERTION_STOPPED,
    STRING_GOOD_INSERT,
    STRING_NO_VIEWER,
    STRING_NO_INPUTDJVU,
    IDS_STRING_KB,
    HELP_PATHNAME,
    STRING_RUN_IN_PROGRESS,
    STRING_RUN_LOCK_FAILED,
    STRING_EMPTY_BACK_ADDON,
    STRING_BAD_BACK_ADDON,
};

TEST(BuiltinTextsTest, EveryKeyHasABuiltinTextThatFitsItsBuffer)
{
    std::vector<std::pair<std::string_view, int>> numbers;
    for (const TextKey& text : kEveryTextKey)
        numbers.emplace_back(text.key, text.number);
    for (const CaptionKey& caption : kMainCaptions)
        numbers.emplace_back(caption.key, caption.number);
    for (const CaptionKey& caption : kOptionsCaptions)
        numbers.emplace_back(caption.key, caption.number);
    // The total of 81 fails as soon as one of the three tables gains or loses an entry, as a
    // reminder to look at the lists. It would not notice one table growing while another shrinks.
    EXPECT_EQ(numbers.size(), 50U + 17U + 14U);  // the texts listed above and the captions
    for (const auto& [key, number] : numbers) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(BuiltinText(number).empty());
        // The size is in bytes and leaves out the terminating zero that a character buffer also
        // has to hold.
        EXPECT_LE(BuiltinText(number).size(), 259U);
    }
    // An unknown number gives an empty text rather than an error. 1157 lies right after a number
    // in use, 1156, yet has no text of its own.
    EXPECT_TRUE(BuiltinText(0).empty());
    EXPECT_TRUE(BuiltinText(1157).empty());
}

TEST(BuiltinTextsTest, SpotChecksAcrossTheTables)
{
    // Bare numbers and the numbers of text keys go through the same lookup. Some texts are
    // fragments: "which is not within the pages range (1-" ends open because a number has to
    // follow.
    const struct {
        int number;
        std::string_view text;
    } cases[] = {
        {1171, "Help"},
        {1156, "Input file(s):"},
        {1173, "Dest"},
        {STRING_CHOOSE_INPUT_FILES.number, "Choose the input folder:"},
        {STRING_LIST_COLUMN0.number, "Filename"},
        {STRING_LIST_COLUMN1.number, "#"},
        {STRING_NOT_NUMBER2.number, "which is not within the pages range (1-"},
        {STRING_SK_BACKGROUND_FILES.number, "SK v5.91 background subscans"},
        {STRING_INSERTION.number, "Insertion"},
        {STRING_NO_VIEWER.number,
            "Processing successfully finished.\nBut no DjVu viewer is installed on your computer."},
        {HELP_PATHNAME.number, "eng.htm"},
        {134, "Options"},
        {1184, "Open DjVu-file after inserting"},
        {1020, "Background"},
        {1230, "Recognize Scan Tailor filenames"},
        {STRING_BAD_BACK_ADDON.number, "The background filename addon is a digit - not a string."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(BuiltinText(c.number), c.text);
    }
}

}  // namespace
}  // namespace quillory
