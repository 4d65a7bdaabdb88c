// The command line of a quillory-cli command read by its option table, and the help text's layout.

#include "cli/CliArguments.h"

#include "app/VersionText.h"
#include "cli/HelpText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quillory::cli {
namespace {

// Fills the last field of kCommand; the arguments are ignored, so the parameter has no name.
int Run(const std::vector<std::string>&)
{
    return kExitDone;
}

// One option of each kind: --bsf takes a value, --open has an empty value name and so is a switch,
// the first flag of --target makes a second one an error, and the second flag of --skip collects
// its values in a list. The messages and help lines expected below spell out these names and
// texts, so a change here has to be made there too.
const CliCommand kCommand {"try", "[OPTION]... INPUT...", "Try the parser.",
    {{"--bsf", "N", "a value"}, {"--open", "", "a switch"}, {"--target", "BOOK", "another value", true},
        {"--skip", "FILE", "a value given for each file", false, true}},
    "", "", Run};

TEST(ParseArguments, TakesValuesInBothFormsSwitchesAndOperands)
{
    // The options are compared as a whole map, so an option that turns up without being expected
    // fails a case as much as a missing one.
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::string, std::less<>> options;
        std::vector<std::string> operands;
    };
    // An option's value starts after the first "=": "--target=x=1.djvu" gives "x=1.djvu", while
    // "p=2" has no dash and stays an operand. A lone "-" is an operand too; "--" ends the options
    // and is itself dropped. In the separate form the next argument is taken as the value whatever
    // it looks like, and of two --bsf the later wins.
    const Case cases[] = {
        {{"--bsf=3", "a"}, {{"--bsf", "3"}}, {"a"}},
        {{"--bsf", "3", "a"}, {{"--bsf", "3"}}, {"a"}},
        {{"a", "--bsf", "3", "b"}, {{"--bsf", "3"}}, {"a", "b"}},
        {{"--bsf=3", "--bsf=5"}, {{"--bsf", "5"}}, {}},
        {{"--bsf=", "a"}, {{"--bsf", ""}}, {"a"}},
        {{"--bsf", "--open"}, {{"--bsf", "--open"}}, {}},
        {{"--target=x=1.djvu", "p=2"}, {{"--target", "x=1.djvu"}}, {"p=2"}},
        {{"--open", "-", "a"}, {{"--open", ""}}, {"-", "a"}},
        {{"--", "--bsf=3", "-h"}, {}, {"--bsf=3", "-h"}},
        {{"--target", "-h", "a"}, {{"--target", "-h"}}, {"a"}},  // a value, not the help
        {{"--bsf", "--help"}, {{"--bsf", "--help"}}, {}},
        {{"--target", "--version"}, {{"--target", "--version"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::optional<CliArguments> parsed = ParseArguments(kCommand, c.args);
        // Has to be an ASSERT: the lines after it read through the optional.
        ASSERT_TRUE(parsed);
        EXPECT_FALSE(parsed->help);
        EXPECT_FALSE(parsed->version);
        EXPECT_EQ(parsed->options, c.options);
        EXPECT_EQ(parsed->operands, c.operands);
    }
}

// A repeated option keeps every value in order, in both forms; the others keep none in the lists.
TEST(ParseArguments, KeepsEveryValueOfARepeatedOption)
{
    // "a b" comes twice, so a list that dropped duplicates or sorted its values would differ from
    // the one expected.
    std::optional<CliArguments> parsed
        = ParseArguments(kCommand, {"--skip", "a b", "--bsf=3", "x", "--skip=c", "--bsf", "4", "--skip", "a b"});
    ASSERT_TRUE(parsed);
    using Lists = std::map<std::string, std::vector<std::string>, std::less<>>;
    EXPECT_EQ(parsed->lists, (Lists {{"--skip", {"a b", "c", "a b"}}}));
    EXPECT_EQ(parsed->Value("--skip"), "a b");
    EXPECT_EQ(parsed->operands, std::vector<std::string> {"x"});
}

TEST(ParseArguments, HelpWinsBeforeTheOptionsEnd)
{
    // The first list names its type because the type of the whole range is deduced from it; the
    // bare braces after it could not give one. "--unknown" would be refused by itself, but the
    // help that follows it wins.
    for (const std::vector<std::string>& args :
        {std::vector<std::string> {"--help"}, {"a", "-h"}, {"--bsf=99", "--help"}, {"--unknown", "--help"}}) {
        std::optional<CliArguments> parsed = ParseArguments(kCommand, args);
        ASSERT_TRUE(parsed) << ::testing::PrintToString(args);
        EXPECT_TRUE(parsed->help);
    }
}

TEST(ParseArguments, VersionAfterTheCommandOrAmongItsOptions)
{
    for (const std::vector<std::string>& args :
        {std::vector<std::string> {"--version"}, {"a", "--bsf", "3", "--version"}, {"--unknown", "--version"}}) {
        std::optional<CliArguments> parsed = ParseArguments(kCommand, args);
        ASSERT_TRUE(parsed) << ::testing::PrintToString(args);
        EXPECT_TRUE(parsed->version);
        EXPECT_FALSE(parsed->help);
    }
    // After "--" the same word is an operand, so the parse succeeds with the version flag unset.
    ASSERT_TRUE(ParseArguments(kCommand, {"--", "--version"}));
    EXPECT_FALSE(ParseArguments(kCommand, {"--", "--version"})->version);
}

TEST(ParseArguments, RefusesWhatTheTableDoesNotAllow)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // "--bs" is refused although it begins like --bsf: names are not completed. A second --target
    // is an error even with the same value, and the two forms count as the same option.
    const Case cases[] = {
        {{"--speed=2"}, "quillory-cli: unknown option \"--speed\"\n"},
        {{"-b", "3"}, "quillory-cli: unknown option \"-b\"\n"},
        {{"--bs", "3"}, "quillory-cli: unknown option \"--bs\"\n"},
        {{"--open=1"}, "quillory-cli: --open takes no value\n"},
        {{"a", "--bsf"}, "quillory-cli: --bsf needs a value (N)\n"},
        {{"--target", "a", "--target=b"}, "quillory-cli: --target is given twice\n"},
        {{"--target=a", "--target", "a"}, "quillory-cli: --target is given twice\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        std::optional<CliArguments> parsed = ParseArguments(kCommand, c.args);
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(parsed) << c.message;
        // The whole of stderr is compared, so exactly one error is told, followed by the command's
        // usage line and the hint.
        EXPECT_EQ(err,
            c.message
                + "usage: quillory-cli try [OPTION]... INPUT...\nTry 'quillory-cli try --help' for more "
                  "information.\n");
    }
}

TEST(ReadCommandLine, PrintsTheHelpOrReportsTheErrorWithTheStatusToEndWith)
{
    // Preset so that a status left unwritten by the call shows in the check below.
    int status = -1;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadCommandLine(kCommand, {"-h"}, status));
    // Reading the captured text also ends the capture; googletest allows one capture of a stream
    // at a time, so it must come before the next one starts.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), CommandHelp(kCommand));
    EXPECT_EQ(status, kExitDone);

    status = -1;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(ReadCommandLine(kCommand, {"x", "--version"}, status));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), VersionText("quillory-cli"));
    EXPECT_EQ(status, kExitDone);

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(ReadCommandLine(kCommand, {"--nope"}, status));
    ::testing::internal::GetCapturedStderr();
    // The status still held kExitDone from the call before, so this shows that a refused line sets
    // it anew.
    EXPECT_EQ(status, kExitUsage);

    std::optional<CliArguments> parsed = ReadCommandLine(kCommand, {"--open", "x"}, status);
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed->Has("--open"));
    EXPECT_FALSE(parsed->Has("--bsf"));
    // An option that was not given has no value at all, unlike "--bsf=", whose value is the empty
    // string.
    EXPECT_EQ(parsed->Value("--bsf"), std::nullopt);
}

TEST(Wrapped, BreaksAtBlanksWithinTheWidthAndIndentsTheFollowingLines)
{
    // first is the number of columns already taken on the first line, which the result does not
    // contain; indent is the number of blanks put before each following line; width is the longest
    // line allowed.
    struct Case {
        std::string text;
        std::size_t first, indent, width;
        std::string wrapped;
    };
    // With 4 columns taken, "one two" ends in column 11: it is broken at width 10 and stays whole
    // at 11. A word longer than the width is not cut, runs of blanks become one, and an empty text
    // still gives its line break.
    const Case cases[] = {
        {"one two three", 0, 0, 80, "one two three\n"},
        {"one two three", 0, 2, 8, "one two\n  three\n"},
        {"one two three", 4, 4, 10, "one\n    two\n    three\n"},
        {"one two three", 4, 4, 11, "one two\n    three\n"},
        {"averyveryverylongword x", 2, 2, 10, "averyveryverylongword\n  x\n"},
        {"  spaced   out  ", 0, 0, 80, "spaced out\n"},
        {"", 0, 0, 80, "\n"},
        {"exactly ten", 0, 0, 11, "exactly ten\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Wrapped(c.text, c.first, c.indent, c.width), c.wrapped) << c.text;
}

TEST(SectionsText, HeadingsParagraphsAndTablesWithOneTextColumn)
{
    // A line ending in a colon is a heading, a line with a tab is a table row, and the rest are
    // paragraphs. The text column starts two blanks after the longest first cell: "130" takes
    // three columns, so "0" is followed by four blanks.
    EXPECT_EQ(SectionsText("First:\nA paragraph.\nAnother one.\nSecond:\n0\tdone\n130\tended\nAfter the table.\n"),
        "First:\n  A paragraph.\n\n  Another one.\n\nSecond:\n  0    done\n  130  ended\n\n  After the table.\n");
}

TEST(CommandHelp, EveryOptionOnItsOwnLineWithinEightyColumns)
{
    const std::string help = CommandHelp(kCommand);
    // rfind with position 0 can match at the start alone, so it tests for a prefix.
    EXPECT_EQ(help.rfind("Usage: quillory-cli try [OPTION]... INPUT...\nTry the parser.\n\nOptions:\n", 0), 0u) << help;
    // Each description starts after 24 columns: "  --bsf N" takes 9 and gets 15 blanks. The -h
    // line is not in kCommand's table; the help adds it.
    for (const char* line : {"\n  --bsf N               a value\n", "\n  --open                a switch\n",
             "\n  --target BOOK         another value\n", "\n  -h, --help            show this help and exit\n"})
        EXPECT_NE(help.find(line), std::string::npos) << line << help;
    std::istringstream lines(help);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), kHelpWidth) << line;
}

}  // namespace
}  // namespace quillory::cli
