// The window program's check for a display before Qt starts: the rule, and the built program without one.

#include "app/DisplayCheck.h"

#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

namespace quillory {
namespace {

TEST(DisplayCheck, AnyDisplayOrQtPlatformLetsTheWindowStart)
{
    // The "all empty" row separates a variable set to an empty string from one that is absent:
    // both must count as no display.
    const struct {
        const char* what;
        std::map<std::string, std::string> variables;
        bool starts;
    } cases[] = {
        {"nothing set", {}, false},
        {"all empty", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, false},
        {"X", {{"DISPLAY", ":0"}}, true},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, true},
        {"a Qt platform", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream err;
        std::optional<int> status = CheckForDisplay(
            [&](const char* name) {
                // Answers the way getenv does: null for a name that isn't set, else a pointer into
                // the row's own string. That pointer stays valid through the call because c refers
                // to the array's element.
                auto found = c.variables.find(name);
                return found == c.variables.end() ? nullptr : found->second.c_str();
            },
            err);
        // An empty optional means the window may start; 1 is the exit status to end with, and only
        // then is a message expected.
        EXPECT_EQ(status, c.starts ? std::nullopt : std::optional<int>(1));
        EXPECT_EQ(err.str(), c.starts ? "" : "quillory: no display: set DISPLAY, or use quillory-cli\n");
    }
}

TEST(DisplayCheck, TheWindowProgramWithoutADisplayEndsWithOneLine)
{
    // env -i drops the caller's environment, so a DISPLAY set on the machine running the tests
    // can't reach the program.
    testing::ProgramRun run = testing::RunProgram(
        {"/usr/bin/env", "-i", "HOME=/nonexistent", "PATH=/usr/bin:/bin", QUILLORY_PROGRAM_FOLDER "quillory"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "quillory: no display: set DISPLAY, or use quillory-cli\n");
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace quillory
