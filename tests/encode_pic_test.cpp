/*
 * Checks how the pic encoder is started and how its end is told to the user. The first tests take
 * the pure parts: the slice text for a position, and the command built from a request, both as
 * quoted text and as an argument list. The FakeEncoder fixture then writes a shell script in the
 * encoder's place, so that exit codes, output and signals can be scripted, and compares the result
 * of EncodePic with the messages its prompts recorded. One test runs the encoder of the program
 * folder on small images, and the last two follow FreeImage's own messages to the prompts of the
 * scope in force.
 */
#include "convert/EncodePic.h"

#include "convert/FreeImageMessages.h"
#include "fakes/FakeUserPrompts.h"
#include "i18n/KeptTexts.h"
#include "support/TempFolder.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <filesystem>

using quillory::EncodePic;
using quillory::EncoderCommand;
using quillory::EncodeRequest;
using quillory::FreeImageMessageScope;
using quillory::KeptTexts;
using quillory::OnFreeImageMessage;
using quillory::SliceText;
using quillory::testing::FakeUserPrompts;
using quillory::testing::TempFolder;

namespace {

// What a failed run's message starts with. It names the source path set in Request, so the two
// must be changed together, and it is the whole message when nothing more is known about the
// failure.
const std::string kErrorLine = "Error on the file \"/scans/page 12.jpg\": \n\n";

// Takes slice, dpi and bsf in the order of the command line, while EncodeRequest holds bsf before
// slice. All of them are strings, so a swap would compile and show up only as wrong options.
EncodeRequest Request(std::string slice, std::string dpi, std::string bsf, std::string size = {})
{
    return {"/scans/page 12.jpg", std::move(bsf), std::move(slice), std::move(dpi), "/prog/tmp/images/page 12.djvu",
        std::move(size), {}};
}

// SliceText gives just the increments, and nothing for position 0. Up to 48 they are filled 16 at
// a time, so 20 is +16+4. Past that no fourth increment is begun: the excess goes to the first
// one, so 50 is +18+16+16, which still adds up to 50.
TEST(SliceText, IncrementsAddUpToThePosition)
{
    const std::pair<int, std::string> cases[] = {
        {0, "70"},
        {1, "70+1"},
        {5, "70+5"},
        {15, "70+15"},
        {16, "70+16"},
        {20, "70+16+4"},
        {32, "70+16+16"},
        {33, "70+16+16+1"},
        {47, "70+16+16+15"},
        {48, "70+16+16+16"},
        {49, "70+17+16+16"},
        {50, "70+18+16+16"},
    };
    for (const auto& [position, slice] : cases)
        EXPECT_EQ("70" + SliceText(position), slice) << "position " << position;
}

TEST(EncoderCommand, OptionsComeInTheirOrderBeforeTheQuotedPaths)
{
    const std::string paths = " \"/scans/page 12.jpg\" \"/prog/tmp/images/page 12.djvu\"";
    // An empty value leaves its option out, and so does a bsf of "1", "0", "x" or "01". The size
    // follows the dpi; no row has both a size and a bsf, so the order of those two is not fixed
    // here.
    const struct {
        EncodeRequest request;
        std::string options;
    } cases[] = {
        {Request("", "", ""), ""},
        {Request("70+16+4", "", ""), " -slice 70+16+4"},
        {Request("", "300", ""), " -dpi 300"},
        {Request("", "", "2"), " -bsf 2"},
        {Request("", "", "12"), " -bsf 12"},
        {Request("", "", "1"), ""},
        {Request("", "", "0"), ""},
        {Request("", "", "x"), ""},
        {Request("", "", "01"), ""},
        {Request("70", "", "3"), " -slice 70 -bsf 3"},
        {Request("", "600", "4"), " -dpi 600 -bsf 4"},
        {Request("70+16", "150", "1"), " -slice 70+16 -dpi 150"},
        {Request("70+16+4", "300", "3"), " -slice 70+16+4 -dpi 300 -bsf 3"},
        {Request("70+16+4", "300", "", "850x1100"), " -slice 70+16+4 -dpi 300 -size 850x1100"},
        {Request("", "", "", "2550x3300"), " -size 2550x3300"},
    };
    for (const auto& [request, options] : cases)
        EXPECT_EQ(EncoderCommand("/my prog/fi_c44", request).CommandLineText(), "\"/my prog/fi_c44\"" + options + paths)
            << "slice '" << request.slice << "' dpi '" << request.dpi << "' bsf '" << request.bsf << "'";
}

// The argument list holds the path as it is, with its quotes, dollar sign and blank in one element
// and no escaping. The quoted form of the test above is for reading; these are the strings a
// program receives.
TEST(EncoderCommand, PathsReachTheEncoderWhole)
{
    EncodeRequest request = Request("70+16", "300", "3");
    request.sourcePath = "/in \"odd\" $dir/-p 1.jpg";
    const std::vector<std::string> argv = EncoderCommand("/my prog/fi_c44", request).Argv();
    EXPECT_EQ(argv,
        (std::vector<std::string> {"/my prog/fi_c44", "-slice", "70+16", "-dpi", "300", "-bsf", "3",
            "/in \"odd\" $dir/-p 1.jpg", "/prog/tmp/images/page 12.djvu"}));
}

// A stand-in encoder in a folder whose path holds blanks: it records its arguments and ends as scripted.
class FakeEncoder : public ::testing::Test {
protected:
    // Writes the script over that of an earlier call, so a test can go through many endings in one
    // folder. The ending is shell code that runs after the arguments are recorded, and it decides
    // the output and the exit status.
    std::string MakeEncoder(const std::string& ending)
    {
        // The shell's printf repeats its format for each argument, which puts each on a line of
        // its own. $0 is the script's path, so the record lands beside it as fi_c44.args.
        std::string path
            = folder.Write("fake encoder/fi_c44", "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n" + ending + "\n");
        // A script can be started by its path only with the execute permission.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    TempFolder folder;
    KeptTexts kept;
    FakeUserPrompts prompts;
};

TEST_F(FakeEncoder, ExitCodeAndLastOutputLineMakeTheMessage)
{
    // SIGKILL carries a hint about memory, which the SIGTERM row below does not have.
    const std::string kSigkill = "signal SIGKILL (Killed). The system may have run out of memory.";
    // The codes 254 and 253 have texts of their own, which win over whatever the encoder printed.
    // For other failures the last line that is not empty is quoted, from either output stream:
    // 'loading' followed by 'out of memory' and a blank line gives "out of memory". An end by a
    // signal adds a line after the quoted one. Each failure returns -1, whatever the exit code
    // was.
    const struct {
        std::string ending;
        std::vector<std::string> messages;
        int result;
    } cases[] = {
        {"exit 0", {}, 0},
        {"echo 'saved anyway'; exit 0", {}, 0},
        {"exit 1", {kErrorLine}, -1},
        {"echo 'cannot read page 12.jpg' >&2; exit 1", {kErrorLine + "fi_c44 said: \"cannot read page 12.jpg\""}, -1},
        {"echo 'loading'; printf 'out of memory\\n\\n'; exit 3", {kErrorLine + "fi_c44 said: \"out of memory\""}, -1},
        {"exit 254", {kErrorLine + "Only FIT_BITMAP images are supported."}, -1},
        {"echo 'not a bitmap' >&2; exit 254", {kErrorLine + "Only FIT_BITMAP images are supported."}, -1},
        {"exit 253", {kErrorLine + "Only 24-bit color or 8-bit greyscale images are supported."}, -1},
        {"exit 3", {kErrorLine}, -1},
        {"kill -KILL $$", {kErrorLine + "fi_c44 was ended by " + kSigkill}, -1},
        {"echo 'stuck' >&2; kill -KILL $$", {kErrorLine + "fi_c44 said: \"stuck\"\nfi_c44 was ended by " + kSigkill},
            -1},
        {"kill -TERM $$", {kErrorLine + "fi_c44 was ended by signal SIGTERM (Terminated)."}, -1},
        // A success's warnings are shown, the frames of a scan in the language in use; a failure's are not.
        {"echo 'fi_c44: warning: \"/scans/page 12.jpg\": the image has 3 frames: only the first is encoded' >&2",
            {"The scan \"/scans/page 12.jpg\" has 3 frames: only the first is encoded into its pic."}, 0},
        {"echo 'fi_c44: warning: the dpi is rounded'; echo 'fi_c44: warning: and so is the size'",
            {"the dpi is rounded", "and so is the size"}, 0},
        {"echo 'fi_c44: warning: the dpi is rounded'; echo 'c44: out of memory'; exit 1",
            {kErrorLine + "fi_c44 said: \"c44: out of memory\""}, -1},
        // A warning about the mask is shown as it is when the caller does not take it.
        {"echo 'fi_c44: warning: the mask \"/m.pbm\" is 3 x 4 pixels, the pic 5 x 6'",
            {"the mask \"/m.pbm\" is 3 x 4 pixels, the pic 5 x 6"}, 0},
    };
    for (const auto& [ending, messages, result] : cases) {
        // Fresh prompts for each case, since the messages are compared as a whole list.
        FakeUserPrompts casePrompts;
        EXPECT_EQ(EncodePic(MakeEncoder(ending), Request("70+16+4", "300", "3"), kept, casePrompts), result) << ending;
        EXPECT_EQ(casePrompts.messages, messages) << ending;
    }
}

// Eight arguments make eight lines: the blank in "page 12.jpg" does not split the source path. The
// result is asserted first, because without a finished run there may be no record to read.
TEST_F(FakeEncoder, GetsTheCommandLineAsArguments)
{
    ASSERT_EQ(EncodePic(MakeEncoder("exit 0"), Request("70+16+4", "300", "3"), kept, prompts), 0);
    EXPECT_EQ(folder.Read("fake encoder/fi_c44.args"),
        "-slice\n70+16+4\n-dpi\n300\n-bsf\n3\n/scans/page 12.jpg\n/prog/tmp/images/page 12.djvu\n");
}

// MakeEncoder is not called, so nothing exists at that path. The message then names the tool and
// where it was looked for, in place of the error line about the scan.
TEST_F(FakeEncoder, MissingEncoderIsNotLaunched)
{
    EXPECT_EQ(EncodePic(folder.str() + "fake encoder/fi_c44", Request("", "", ""), kept, prompts), -1);
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"Console utility is not launched.\nThe tool \"fi_c44\" cannot be started from \""
            + folder.str()
            + "fake encoder/fi_c44\". Install Quillory again, or make that file "
              "executable."});
}

TEST_F(FakeEncoder, ErrorLineUsesTheKeptTexts)
{
    const std::string languageFile = folder.Write("languages/Deutsch.ini",
        "[DialogMain]\n"
        "STRING_ERROR_ON_FILE=Fehler bei der Datei\n"
        "STRING_FIT_BITMAPS=Nur FIT_BITMAP.\n");
    quillory::LanguageTable language;
    language.languageFilePath = languageFile;
    // Loaded before the encoding, as the messages are put together from the kept texts. The
    // language supplies the words; the quoted path and the blank line after it stay the same.
    kept.Load(language);
    EXPECT_EQ(EncodePic(MakeEncoder("exit 254"), Request("", "", ""), kept, prompts), -1);
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {"Fehler bei der Datei \"/scans/page 12.jpg\": \n\nNur FIT_BITMAP."});
}

// The real encoder of the program folder, on images written here.
TEST(EncodePicWithFiC44, EncodesAnImageAndRefusesAFloatingPointOne)
{
    TempFolder folder;
    KeptTexts kept;
    FakeUserPrompts prompts;
    // The macro is joined to the name by the compiler, so it must be a string literal that ends
    // with a slash.
    const std::string encoder = QUILLORY_PROGRAM_FOLDER "fi_c44";
    // A binary PPM of 4 by 3 pixels with 255 as the highest value. The loop adds the 12 pixels of
    // three bytes each, green rising from 0 to 220.
    std::string colour = "P6\n4 3\n255\n";
    for (int i = 0; i < 12; ++i)
        colour += {char(200), char(i * 20), char(40)};
    EncodeRequest request {
        folder.Write("in put/colour.ppm", colour), "2", "70+16", "300", folder.str() + "in put/colour.djvu", {}, {}};
    EXPECT_EQ(EncodePic(encoder, request, kept, prompts), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(request.picPath));

    // A greyscale PFM: two little-endian floats a row (the negative scale says little-endian).
    request.sourcePath = folder.Write("in put/float.pfm", std::string("Pf\n2 1\n-1.0\n") + std::string(8, '\0'));
    // A new pic path, because the pic of the first run still exists and the check below expects no
    // file after a refusal.
    request.picPath = folder.str() + "in put/float.djvu";
    EXPECT_EQ(EncodePic(encoder, request, kept, prompts), -1);
    EXPECT_FALSE(std::filesystem::exists(request.picPath));
    // One message after two runs: the successful one added none.
    EXPECT_EQ(prompts.messages,
        std::vector<std::string> {
            "Error on the file \"" + request.sourcePath + "\": \n\nOnly FIT_BITMAP images are supported."});
}

// The inner scope takes the messages while it lives, and its end gives them back to the outer one.
// With no scope left a message is dropped, so "dropped" is in neither list. A format of -1 is
// named Unknown.
TEST(FreeImageMessages, GoToThePromptsOfTheScopeInForce)
{
    FakeUserPrompts outer;
    FakeUserPrompts inner;
    {
        FreeImageMessageScope outerScope(outer);
        {
            FreeImageMessageScope innerScope(inner);
            OnFreeImageMessage(FIF_BMP, "Invalid file format");
        }
        OnFreeImageMessage(-1, "no format");
    }
    OnFreeImageMessage(FIF_JPEG, "dropped");
    EXPECT_EQ(inner.messages, std::vector<std::string> {"\n*** BMP Format\nInvalid file format ***\n"});
    EXPECT_EQ(outer.messages, std::vector<std::string> {"\n*** Unknown Format\nno format ***\n"});
}

TEST(FreeImageMessages, ScopeRegistersTheHandlerWithFreeImage)
{
    TempFolder folder;
    const std::string broken = folder.Write("broken.jpg", "not a JPEG at all");
    FakeUserPrompts prompts;
    {
        FreeImageMessageScope scope(prompts);
        EXPECT_EQ(FreeImage_Load(FIF_JPEG, broken.c_str(), 0), nullptr);
    }
    // Stops the test here if there is no message, since the lines below read the first one. Just
    // its frame is compared, as the words between come from the library.
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].starts_with("\n*** JPEG Format\n")) << prompts.messages[0];
    EXPECT_TRUE(prompts.messages[0].ends_with(" ***\n")) << prompts.messages[0];
}

}  // namespace
