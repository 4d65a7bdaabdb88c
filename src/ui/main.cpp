// quillory: the start of the window program. For now it prepares the program folder and tells what
// it found.

#include "app/FirstStartLanguage.h"
#include "app/PrepareEnvironment.h"
#include "app/WindowArguments.h"
#include "i18n/LanguageFiles.h"
#include "platform/LinuxSystemInfo.h"
#include "settings/SettingsStore.h"
#include "ui/QtUserPrompts.h"

#include <QApplication>

#include <array>
#include <iostream>

namespace {

using namespace quillory;

constexpr std::array kGeneralKeys = {"Language", "DjVuTargetInputFile", "DjVuTargetOutputFile", "CheckBsf", "ComboBsf",
    "CheckBg", "SliderBg", "CheckOpenConverted", "CheckOpenInserted", "CheckOutputDesktop", "EditOutSuffix",
    "CheckCustomFilename", "m_addon2", "EditFileAddon2", "CheckDpi", "ComboDpi", "Dpi", "CheckRecognizeSTFilenames",
    "GraphFilesOpenDir", "AddGraphFilesOpenDir", "StartFolderInput", "StartFolderOutput"};

std::string LanguageInUse(const AppPaths& paths, const std::string& name)
{
    if (name.empty() || name == kBuiltinLanguage)
        return "built-in English";
    std::string file = FindLanguageFile(paths.languagesFolder, name);
    return file.empty() ? "no language file named \"" + name + "\"" : file;
}

void PrintEnvironment(const AppPaths& paths, std::ostream& out)
{
    SettingsStore settings(paths.settingsPath);
    out << "program folder:   " << paths.programFolder << "\n"
        << "help folder:      " << paths.helpFolder << "\n"
        << "encoder:          " << paths.encoderPath << "\n"
        << "djvm:             " << paths.djvmPath << "\n"
        << "languages folder: " << paths.languagesFolder << "\n"
        << "settings:         " << paths.settingsPath << "\n"
        << "pics folder:      " << paths.picsFolder << "\n"
        << "split folder:     " << paths.splitFolder << "\n"
        << "language in use:  " << LanguageInUse(paths, settings.ReadString(kSectionGeneral, "Language")) << "\n"
        << "[" << kSectionGeneral << "]\n";
    for (const char* key : kGeneralKeys) {
        std::string value = settings.ReadString(kSectionGeneral, key);
        if (!value.empty())
            out << key << "=" << value << "\n";
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (std::optional<int> status = HandleWindowArguments({argv + 1, argv + argc}, std::cout, std::cerr))
        return *status;
    QApplication application(argc, argv);
    QApplication::setApplicationName("Quillory");

    QtUserPrompts prompts;
    std::optional<AppPaths> paths = PrepareEnvironment(LinuxSystemInfo(), prompts, CurrentSection::Delete);
    if (paths)
        PrintEnvironment(*paths, std::cout);
    return 0;
}
