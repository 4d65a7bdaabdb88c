#pragma once

#include "settings/SettingsStore.h"
#include "ui/CMainDialog.h"

#include "fakes/FakeFileDialogs.h"
#include "fakes/FakeShell.h"
#include "fakes/FakeSystemInfo.h"
#include "fakes/FakeUserPrompts.h"
#include "support/OffscreenApplication.h"
#include "support/ScriptedProgressRunner.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace quillory::testing {

// How the window of WindowOnTempFolder starts.
struct WindowOptions {
    bool realDialogs = false;
    bool realPrompts = false;
    std::string language;  // when not empty: data/languages/ copied in, Language set
    std::function<void(const SettingsStore&)> settings;  // written before the window starts
};

// The main window, shown, on a program folder of its own (with its pics and help folders), with scripted file
// dialogs, prompts and shell unless the real ones are asked for. `scans` is a folder for the test's images.
class WindowOnTempFolder {
public:
    explicit WindowOnTempFolder(const WindowOptions& options = {})
        : application(OffscreenApplication())
        , paths(AppPaths::ForProgramFolder(program.str()))
    {
        namespace fs = std::filesystem;
        fs::create_directories(paths.picsFolder);
        fs::create_directories(paths.helpFolder);
        SettingsStore store = Settings();
        if (!options.language.empty()) {
            fs::copy(QUILLORY_SOURCE_DIR "data/languages", paths.languagesFolder, fs::copy_options::recursive);
            store.WriteString(kSectionGeneral, "Language", options.language);
        }
        if (options.settings)
            options.settings(store);
        window = std::make_unique<CMainDialog>(paths,
            CMainDialog::Ports {system, progress, options.realDialogs ? nullptr : &dialogs,
                options.realPrompts ? nullptr : &prompts, &shell});
        window->show();
        QCoreApplication::processEvents();
    }

    QWidget* Widget(int id) const { return window->Controls().Widget(id); }
    SettingsStore Settings() const { return SettingsStore(paths.settingsPath); }

    QApplication& application;
    TempFolder program;
    TempFolder scans;
    AppPaths paths;
    FakeSystemInfo system;
    ScriptedProgressRunner progress;
    FakeFileDialogs dialogs;
    FakeUserPrompts prompts;
    FakeShell shell;
    std::unique_ptr<CMainDialog> window;
};

}  // namespace quillory::testing
