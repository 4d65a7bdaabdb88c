// The lines that follow the insertion's range and size messages: what the user can do, in the language in use.

#include "djvu/StopAdvice.h"

#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace quillory {
namespace {

using testing::TempFolder;

TEST(NearestFactors, TheFactorNearestThePicsReductionAndItsNeighboursWithinOneToTwelve)
{
    struct Case {
        PageSize pic, page;
        std::vector<int> factors;
    };
    // 2539 / 846 is about 3, hence 2, 3 and 4; a ratio near 1 has no lower neighbour, as 0 is out
    // of range. The pic 5000 wide gets 1 although its height ratio is about 33, which would have
    // ended at 12. Ratios beyond the range, such as 25.5 for the 100 pixel pic, stop at 12 and
    // keep only 11 beside it. A pic without a size must not lead to a division by zero: it gets
    // the factors of ratio 1.
    const Case cases[] = {
        {{846, 1099}, {2539, 3295}, {2, 3, 4}},
        {{2538, 3295}, {2539, 3295}, {1, 2}},
        {{5000, 100}, {2539, 3295}, {1, 2}},
        {{100, 100}, {2550, 3300}, {11, 12}},
        {{212, 275}, {2550, 3300}, {11, 12}},
        {{0, 0}, {2550, 3300}, {1, 2}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestFactors(c.pic, c.page), c.factors) << c.pic.width << " of " << c.page.width;
}

class StopAdviceTest : public ::testing::Test {
protected:
    // An empty path gives the built-in English. The table ends with this call, so the texts
    // returned must not refer to it.
    KeptTexts KeptOf(const std::string& languageFile) const
    {
        LanguageTable language;
        language.languageFilePath = languageFile;
        KeptTexts kept;
        kept.Load(language);
        return kept;
    }

    TempFolder folder;
};

TEST_F(StopAdviceTest, SizeAdviceNamesTheScanThePicThePageAndThePicsThatFit)
{
    const KeptTexts english = KeptOf("");
    // Without a readable scan the text opens with the pic. Each size offered is the page divided
    // by the factor, rounded up: 2539 / 3 = 846.33 gives 847, so the 846 wide pic misses by one
    // pixel.
    EXPECT_EQ(SizeAdvice(english, folder.str() + "missing.tif", {846, 1099}, {2539, 3295}),
        "The pic is 846×1099 pixels, the page 2539×3295. Pics that fit this page: 1270×1648 (factor 2), "
        "847×1099 (factor 3), 635×824 (factor 4). A scan of the page's size fits at any BSF.\n"
        "Or turn on \"Fit pics to pages\" in Options and convert again: each pic is then made at its page's size.");
    // A scan that can be read: a PGM of 2538 x 3295 pixels, of which only the header matters.
    const std::string scan = folder.Write("p1.sep.pgm", "P5\n2538 3295\n255\n" + std::string(2538 * 3295, '\x80'));
    // rfind from position 0 matches only at the very start, so this checks just the opening, which
    // now names the scan first.
    EXPECT_EQ(SizeAdvice(english, scan, {846, 1099}, {2539, 3295})
                  .rfind("The scan is 2538×3295 pixels, its pic 846×1099, the page 2539×3295. Pics that fit", 0),
        0u);
}

TEST_F(StopAdviceTest, RangeAdviceTellsHowToGiveAPage)
{
    const KeptTexts english = KeptOf("");
    EXPECT_EQ(RangeAdvice(english, "cover.sep.jpg", false, 12),
        "The name \"cover.sep.jpg\" holds no page number: type the number into the \"#\" cell of its row.");
    // With true the name did give a number, but 13 is past the last of 12 pages, so the advice
    // states the range instead.
    EXPECT_EQ(RangeAdvice(english, "p13.sep.jpg", true, 12),
        "The document has 12 pages: type a number from 1 to 12 into the \"#\" cell of the row.");
}

TEST_F(StopAdviceTest, TheLanguageFilesTextsWithTheBuiltInEnglishForAKeyItLacks)
{
    // STRING_SIZE_FACTOR is present but empty, which counts as lacking, and the range text uses %1
    // twice to show that both are filled in.
    const std::string partial = folder.Write(
        "partial.ini", "[DialogMain]\r\nSTRING_RANGE_PAGES=Страниц: %1; номер от 1 до %1.\r\nSTRING_SIZE_FACTOR=\r\n");
    const KeptTexts kept = KeptOf(partial);
    EXPECT_EQ(RangeAdvice(kept, "p13.sep.jpg", true, 12), "Страниц: 12; номер от 1 до 12.");
    EXPECT_EQ(
        RangeAdvice(kept, "cover.sep.jpg", false, 12).rfind("The name \"cover.sep.jpg\" holds no page number", 0), 0u);
    EXPECT_NE(SizeAdvice(kept, "", {846, 1099}, {2539, 3295}).find("847×1099 (factor 3)"), std::string::npos);

    // Reads the real language file from the source tree, so a change to its wording has to be
    // repeated in the expected texts below.
    const KeptTexts russian = KeptOf(QUILLORY_SOURCE_DIR "data/languages/russian.ini");
    EXPECT_EQ(RangeAdvice(russian, "cover.sep.jpg", false, 12),
        "В имени \"cover.sep.jpg\" нет номера страницы: введите номер в ячейку \"#\" его строки.");
    EXPECT_EQ(SizeAdvice(russian, "", {846, 1099}, {2539, 3295}),
        "Размер иллюстрации 846×1099 пикселей, страницы 2539×3295. Этой странице подходят иллюстрации: "
        "1270×1648 (коэффициент 2), 847×1099 (коэффициент 3), 635×824 (коэффициент 4). Скан размером со страницу "
        "подходит при любом BSF.\nИли включите «Подгонять к страницам» в настройках и преобразуйте заново: каждая "
        "иллюстрация будет сделана по размеру своей страницы.");
}

}  // namespace
}  // namespace quillory
