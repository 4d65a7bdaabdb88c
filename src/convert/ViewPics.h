#pragma once

#include "app/AppPaths.h"
#include "app/MainWindowState.h"
#include "i18n/LanguageTable.h"
#include "platform/Shell.h"
#include "platform/UserPrompts.h"

#include <string>
#include <vector>

namespace quillory {

// The view file: picsFolder + "view.djvu".
std::string ViewFilePath(const AppPaths& paths);

enum class ViewFileResult {
    kBuilt,  // the view file holds the pics, in list order
    kEmptyList,  // no pics listed: nothing done, nothing shown
    kFailed,  // the reason has been shown
};

// Joins the pics into a fresh view file with djvm. Shown failures: no tmp folder, the first missing pic (then
// nothing is joined), djvm not started, djvm failed (named with its status).
ViewFileResult BuildViewFile(const AppPaths& paths, const LanguageTable& language,
    const std::vector<std::string>& picPaths, UserPrompts& prompts);

// Opens the view file with the viewer of DjVu files; false after the STRING_NO_VIEWER message.
bool OpenViewFile(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts, Shell& shell);

// View: builds the view file and opens it with the viewer of DjVu files (STRING_NO_VIEWER when there is none).
// Blocks until djvm has ended.
void ViewPics(const AppPaths& paths, const LanguageTable& language, const std::vector<std::string>& picPaths,
    UserPrompts& prompts, Shell& shell);
// The same for the window's list, with the listed pics that exist.
void ViewPics(MainWindowState& state);

}  // namespace quillory
