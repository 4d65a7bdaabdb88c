#pragma once

#include "app/AppPaths.h"
#include "app/MainWindowState.h"
#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeFileListView.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "platform/MemoryControls.h"
#include "settings/SettingsStore.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quillory::testing {

// The main window's state on a temporary program folder, with every port faked; built-in English texts.
class MainWindowFixture : public ::testing::Test {
protected:
    TempFolder folder;
    AppPaths paths = AppPaths::ForProgramFolder(folder.str());
    MemoryControls controls;
    FakeFileListView rows;
    FakeUserPrompts prompts;
    FakeShell shell;
    ScriptedProgressRunner runner;
    FakeFileDialogs dialogs;
    FakeSystemInfo system;
    MainWindowState state {paths, {}, {}, {}, controls, rows, prompts, shell, runner};

    SettingsStore Settings() const { return state.settings(); }
    void SetGeneral(const std::string& key, const std::string& value) const
    {
        Settings().WriteString(kSectionGeneral, key, value);
    }
    std::string General(const std::string& key) const { return Settings().ReadString(kSectionGeneral, key); }
    void SetCurrent(const std::string& name, const std::string& value) const
    {
        Settings().WriteString(kSectionCurrent, name, value);
    }
    std::string Current(const std::string& name) const { return Settings().ReadString(kSectionCurrent, name); }

    // The names of the list's entries, in list order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const FileEntry& entry : state.files.entries())
            names.push_back(entry.name);
        return names;
    }
    // The labels of the rows, in row order.
    std::vector<std::string> Labels() const
    {
        std::vector<std::string> labels;
        for (const FakeFileListView::Row& row : rows.rows)
            labels.push_back(row.label);
        return labels;
    }
    // Entries named `names` under the folder "scans/" of the temporary folder (nothing is written).
    void List(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
            state.files.Append({name, folder.str() + "scans/" + name});
    }
};

}  // namespace quillory::testing
