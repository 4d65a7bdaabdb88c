#pragma once

#include "app/AppPaths.h"
#include "filelist/FileList.h"
#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "platform/Controls.h"
#include "platform/FileListView.h"
#include "platform/Shell.h"
#include "platform/UserPrompts.h"
#include "progress/ProgressRunner.h"
#include "settings/SettingsStore.h"

#include <map>
#include <string>

namespace quillory {

// What the main window owns and what its handlers work on. The window (or the command line, or a
// test) supplies the ports.
struct MainWindowState {
    AppPaths paths;
    LanguageTable language;
    KeptTexts kept;
    FileList files;

    Controls& controls;
    FileListView& rows;
    UserPrompts& prompts;
    Shell& shell;
    ProgressRunner& progress;

    // Why Find pages found no page for a scan, by the scan's path: its row is marked, the reason in its tooltip.
    std::map<std::string, std::string> pageNotes = {};

    SettingsStore settings() const { return SettingsStore(paths.settingsPath); }
};

}  // namespace quillory
