/*
 * Runs the layer check script on small source trees and compares its exit code and error output. A
 * case's tree is the layered tree with some files replaced or added, written to a fresh temporary
 * folder whose path is the script's argument. The last test runs the same script on the project's
 * own sources, so an upward include or link there fails the tests.
 */
#include "support/RunProgram.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace quillory::testing {
namespace {

// The script's path is appended directly, so QUILLORY_SOURCE_DIR has to end with a slash.
const std::string kCheck = std::string(QUILLORY_SOURCE_DIR) + "scripts/check-layers.py";

// Two core layers, low under high, and a front end above the core.
const std::map<std::string, std::string> kLayeredTree {
    {"src/CMakeLists.txt",
        "# in dependency order\nadd_subdirectory(low)\nadd_subdirectory(high)\n"
        "add_library(quillory_core INTERFACE)\n"
        "target_link_libraries(quillory_core INTERFACE quillory_low quillory_high)\n"
        "if(WITH_TOP)\n  add_subdirectory(top)\nendif()\n"},
    {"src/low/CMakeLists.txt", "quillory_library(quillory_low)\n"},
    {"src/low/A.h", "#pragma once\n#include <string>\n"},
    {"src/low/A.cpp", "#include \"low/A.h\"\n"},
    {"src/high/CMakeLists.txt", "quillory_library(quillory_high DEPS quillory_low)\n"},
    {"src/high/B.h", "#pragma once\n#include \"low/A.h\"\n"},
    {"src/high/B.cpp", "#include \"high/B.h\"\n\n#include \"low/A.h\"\n"},
    {"src/top/CMakeLists.txt", "quillory_executable(top SOURCES main.cpp LIBS quillory_core)\n"},
    {"src/top/main.cpp", "#include \"high/B.h\"\n#include \"low/A.h\"\n"},
};

struct TreeCase {
    const char* name;
    // A path that the layered tree already has replaces that file; a new path, such as
    // src/stray/C.cpp, adds one.
    std::map<std::string, std::string> changes;  // files written over the layered tree
    int exitCode;
    const char* fault;  // a line of the check's report; none when it passes
};

const TreeCase kTreeCases[] = {
    {"TheLayeredTreePasses", {}, 0, ""},
    {"AnIncludeOfAHigherFolderFailsWithItsFileAndLine",
        {{"src/low/A.cpp", "#include \"low/A.h\"\n\n#include \"high/B.h\"\n"}}, 1,
        "src/low/A.cpp:3: low includes high/, a higher layer"},
    {"AnIncludeOfAHigherFolderInAHeaderFails", {{"src/low/A.h", "#pragma once\n  #  include \"top/Main.h\"\n"}}, 1,
        "src/low/A.h:2: low includes top/, a higher layer"},
    {"ALinkToAHigherFolderFails", {{"src/low/CMakeLists.txt", "quillory_library(quillory_low DEPS quillory_high)\n"}},
        1, "src/low/CMakeLists.txt:1: low links quillory_high, a higher layer"},
    {"ALinkOfTheCoreFromInsideItFails",
        {{"src/low/CMakeLists.txt",
            "quillory_library(quillory_low)\ntarget_link_libraries(quillory_low quillory_core)\n"}},
        1, "src/low/CMakeLists.txt:2: low links quillory_core, a higher layer"},
    {"AFolderWithoutAPlaceInTheOrderFails", {{"src/stray/C.cpp", "#include \"low/A.h\"\n"}}, 1,
        "src/stray/: a folder that src/CMakeLists.txt does not add, so it has no layer"},
    {"ASystemHeaderOfTheSameNameIsNoInclude", {{"src/low/A.cpp", "#include <high/B.h>\n"}}, 0, ""},
    {"ALinkInACommentIsNoLink",
        {{"src/low/CMakeLists.txt", "# not quillory_high: it is above\nquillory_library(quillory_low)\n"}}, 0, ""},
};

class LayerCheckTest : public ::testing::TestWithParam<TreeCase> { };

TEST_P(LayerCheckTest, ReportsEveryUpwardIncludeAndLink)
{
    const TreeCase& tree = GetParam();
    TempFolder root;
    // A copy, because the changes of one case must not leak into the next.
    std::map<std::string, std::string> files = kLayeredTree;
    for (const auto& [path, content] : tree.changes)
        files[path] = content;
    for (const auto& [path, content] : files)
        root.Write(path, content);

    const ProgramRun run = RunProgram({kCheck, root.path().string()});
    EXPECT_EQ(run.exitCode, tree.exitCode) << run.err;
    // The whole error output is compared, so a second fault reported beside the expected one fails
    // the case too.
    if (*tree.fault)
        EXPECT_EQ(run.err, std::string(tree.fault) + "\n");
    else
        EXPECT_EQ(run.err, "");
}

// Names each test after its case; GoogleTest requires these names to be unique and made of letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Trees, LayerCheckTest, ::testing::ValuesIn(kTreeCases),
    [](const ::testing::TestParamInfo<TreeCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(SourceLayersTest, TheSourceTreeHasNoUpwardIncludeOrLink)
{
    const ProgramRun run = RunProgram({kCheck, QUILLORY_SOURCE_DIR});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace quillory::testing
