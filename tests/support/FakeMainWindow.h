#pragma once

#include "app/MainWindowState.h"
#include "app/PrepareEnvironment.h"
#include "i18n/ApplyLanguage.h"

#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "support/FakeProgramFolder.h"
#include "support/ScriptedProgressRunner.h"

#include <gtest/gtest.h>

#include <string>

namespace quillory::testing {

// The main window's state over fake ports, on a program folder of fakes as the first start leaves it
// (settings.ini with its defaults), with the list's columns made and the built-in texts applied.
struct FakeMainWindow {
    FakeMainWindow()
    {
        FakeSystemInfo system;
        system.modulePath = folder.paths.programFolder + "quillory";
        FakeUserPrompts startPrompts;
        EXPECT_TRUE(PrepareEnvironment(system, startPrompts, CurrentSection::Delete));
        rows.columnCaptions = {"Filename", "#"};
        ApplyBuiltinTexts(Texts());
    }

    MainWindowTexts Texts() { return {state.language, state.kept, controls, rows}; }
    std::string General(const char* key) const { return state.settings().ReadString(kSectionGeneral, key); }

    FakeProgramFolder folder;
    MemoryControls controls;
    FakeFileListView rows;
    FakeUserPrompts prompts;
    FakeShell shell;
    ScriptedProgressRunner runner;
    MainWindowState state {folder.paths, {}, {}, {}, controls, rows, prompts, shell, runner};
};

}  // namespace quillory::testing
