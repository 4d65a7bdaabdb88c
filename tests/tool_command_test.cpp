/*
 * Checks that one chain of Add, AddBlank, AddPath and AddPrefixedPath calls yields two forms of
 * the same command: the text from CommandLineText() and the argument vector from Argv(). Each row
 * of Cases() holds a built command with both expected forms, and the single test walks the rows
 * and compares them. Quotes and extra blanks belong to the text alone; in the vector a path is one
 * bare element, whatever characters it holds. No tool is started, so the paths need not exist.
 */
#include "tools/ToolCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory {
namespace {

// Both expected forms are written out by hand, not derived from each other, so a change that
// shifts text and vector alike still fails.
struct CommandCase {
    const char* name;
    ToolCommand command;
    // AddPrefixedPath puts the quotes after the prefix: "BG44=" and "/p/BG44.cnk" read
    // BG44="/p/BG44.cnk" here.
    std::string line;
    // Starts with the tool path. AddBlank leaves no element: "-i", a blank and a path give two
    // spaces in the text but two neighbouring elements here.
    std::vector<std::string> argv;
};

// Add quotes nothing even when its argument holds a space: "ü ё" is bare in the text yet one
// element of the vector, so splitting the text at spaces would not give the vector back.
std::vector<CommandCase> Cases()
{
    return {
        {"tool alone", ToolCommand("/prog dir/djvm"), "\"/prog dir/djvm\"", {"/prog dir/djvm"}},
        {"encoder options then quoted paths",
            ToolCommand("/p/fi_c44")
                .Add("-slice")
                .Add("70+16+4")
                .Add("-dpi")
                .Add("300")
                .Add("-bsf")
                .Add("3")
                .AddPath("/scans/p 12.jpg")
                .AddPath("/p/tmp/images/p 12.djvu"),
            "\"/p/fi_c44\" -slice 70+16+4 -dpi 300 -bsf 3 \"/scans/p 12.jpg\" \"/p/tmp/images/p 12.djvu\"",
            {"/p/fi_c44", "-slice", "70+16+4", "-dpi", "300", "-bsf", "3", "/scans/p 12.jpg",
                "/p/tmp/images/p 12.djvu"}},
        {"split with two blanks after -i",
            ToolCommand("/p/djvmcvt")
                .Add("-i")
                .AddBlank()
                .AddPath("/b/book.djvu")
                .AddPath("/p/tmp/file")
                .AddPath("/p/tmp/file/index.djvu"),
            "\"/p/djvmcvt\" -i  \"/b/book.djvu\" \"/p/tmp/file\" \"/p/tmp/file/index.djvu\"",
            {"/p/djvmcvt", "-i", "/b/book.djvu", "/p/tmp/file", "/p/tmp/file/index.djvu"}},
        {"two blanks after the tool path",
            ToolCommand("/p/djvuextract").AddBlank().AddPath("/p/pic.djvu").AddPrefixedPath("BG44=", "/p/BG44.cnk"),
            "\"/p/djvuextract\"  \"/p/pic.djvu\" BG44=\"/p/BG44.cnk\"",
            {"/p/djvuextract", "/p/pic.djvu", "BG44=/p/BG44.cnk"}},
        {"prefixed paths and plain arguments",
            ToolCommand("/p/djvumake")
                .AddPath("/p/f/p0001.djvu")
                .Add("INFO=,,300")
                .Add("INCL=dict0001.djbz")
                .Add("FGbz=#black")
                .AddPrefixedPath("Sjbz=", "/p/f/Sjbz.cnk")
                .AddPrefixedPath("BG44=", "/p/f/BG44.cnk"),
            "\"/p/djvumake\" \"/p/f/p0001.djvu\" INFO=,,300 INCL=dict0001.djbz FGbz=#black Sjbz=\"/p/f/Sjbz.cnk\" "
            "BG44=\"/p/f/BG44.cnk\"",
            {"/p/djvumake", "/p/f/p0001.djvu", "INFO=,,300", "INCL=dict0001.djbz", "FGbz=#black", "Sjbz=/p/f/Sjbz.cnk",
                "BG44=/p/f/BG44.cnk"}},
        {"a blank asked for at the end stays at the end",
            ToolCommand("/p/djvm").Add("-c").AddPath("/p/view.djvu").AddPath("/p/a.djvu").AddBlank(),
            "\"/p/djvm\" -c \"/p/view.djvu\" \"/p/a.djvu\" ", {"/p/djvm", "-c", "/p/view.djvu", "/p/a.djvu"}},
        {"awkward characters are neither escaped nor split",
            ToolCommand("/a \"q\"/t").AddPath("-x $HOME 'it' ;\"").Add("ü ё"),
            "\"/a \"q\"/t\" \"-x $HOME 'it' ;\"\" ü ё", {"/a \"q\"/t", "-x $HOME 'it' ;\"", "ü ё"}},
    };
}

TEST(ToolCommandTest, RendersTheLineAndKeepsEachArgumentWhole)
{
    for (const CommandCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.command.CommandLineText(), c.line);
        EXPECT_EQ(c.command.Argv(), c.argv);
        // The tool path comes back without the quotes that the text puts around it.
        EXPECT_EQ(c.command.toolPath(), c.argv.front());
    }
}

}  // namespace
}  // namespace quillory
