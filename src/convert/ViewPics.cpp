/*
 * Joins the pics of the list into one DjVu file with djvm and opens it in the system's viewer.
 * BuildViewFile makes its checks, removes the old view file and then runs the tool, showing a
 * message for each failure itself, so callers only need its result. The window's version holds the
 * work folder lock throughout and narrows the list to the pics that exist.
 */
#include "convert/ViewPics.h"

#include "app/PicPaths.h"
#include "app/RunLock.h"
#include "djvu/ComponentNames.h"
#include "djvu/DjVuToolNames.h"
#include "djvu/InsertionMessages.h"
#include "i18n/FilledText.h"
#include "tools/FullDisk.h"
#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

namespace quillory {

namespace {

namespace fs = std::filesystem;

bool Exists(const std::string& path)
{
    // With the error_code overload a path that cannot be examined counts as missing and does not
    // throw.
    std::error_code error;
    return fs::exists(path, error);
}

}  // namespace

std::string ViewFilePath(const AppPaths& paths)
{
    return paths.picsFolder + "view.djvu";
}

ViewFileResult BuildViewFile(const AppPaths& paths, const LanguageTable& language,
    const std::vector<std::string>& picPaths, UserPrompts& prompts)
{
    const KeptTexts kept(language);
    std::error_code error;
    if (!fs::is_directory(paths.picsFolder, error)) {
        prompts.ShowMessage(language.LocalizedText(texts::STRING_WRONG_DJVUPICS) + "\n"
            + language.AddedText(texts::STRING_ADVICE_CONVERT));
        return ViewFileResult::kFailed;
    }
    // All pics are checked before the old view file is removed, so a missing one leaves that file
    // as it was.
    for (const std::string& pic : picPaths) {
        if (!Exists(pic)) {
            prompts.ShowMessage(PicNotFoundMessage(kept, pic));
            return ViewFileResult::kFailed;
        }
    }
    // Comes after the folder check, so a missing pics folder is reported even for an empty list.
    if (picPaths.empty())
        return ViewFileResult::kEmptyList;

    const std::string viewFile = ViewFilePath(paths);
    // Clears the way for a fresh file. The error is not looked at, since having no old file is the
    // usual case on a first view.
    fs::remove(viewFile, error);
    // djvm runs in the pics folder on names it opens there, whatever bytes the folder's path holds.
    DjVuToolNames names(paths.picsFolder);
    ToolCommand command(paths.djvmPath);
    // djvm takes the output name straight after -c and then the pics, whose order becomes the page
    // order.
    command.Add("-c").AddPath(names.For(viewFile));
    for (const std::string& pic : picPaths) {
        const std::string name = names.For(pic);
        if (name.empty()) {
            prompts.ShowMessage(FilledText(language.AddedText(texts::STRING_VIEW_NO_TOOL_NAME),
                {EscapedName(pic), EscapedName(paths.picsFolder), std::strerror(errno)}));
            return ViewFileResult::kFailed;
        }
        command.AddPath(name);
    }

    const ToolRun run = RunConsoleTool(command, paths.picsFolder);
    if (!run.Succeeded()) {
        prompts.ShowMessage(ToolFailureText(kept, paths.djvmPath, run, viewFile)
            + FullDiskRemark(kept, command, paths.picsFolder));
        return ViewFileResult::kFailed;
    }
    return ViewFileResult::kBuilt;
}

bool OpenViewFile(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts, Shell& shell)
{
    if (shell.OpenDocument(ViewFilePath(paths)))
        return true;
    prompts.ShowInformation(language.LocalizedText(texts::STRING_NO_VIEWER));
    return false;
}

void ViewPics(const AppPaths& paths, const LanguageTable& language, const std::vector<std::string>& picPaths,
    UserPrompts& prompts, Shell& shell)
{
    // The other two results need nothing here: a failure has been shown and an empty list is
    // passed over silently.
    if (BuildViewFile(paths, language, picPaths, prompts) == ViewFileResult::kBuilt)
        OpenViewFile(paths, language, prompts, shell);
}

void ViewPics(MainWindowState& state)
{
    // Held until the function returns, so it covers the check for existing pics, the djvm run and
    // the opening of the viewer.
    const RunLock lock = LockWorkFolders(state);
    if (!lock)
        return;
    // After a stopped run the pics made are shown; with none made, the first missing one is named.
    const std::vector<std::string> listed = PicPathsOf(state.paths, state.files.entries());
    std::vector<std::string> made;
    // With three pics listed and the second missing, the first and third are shown, in list order.
    std::copy_if(listed.begin(), listed.end(), std::back_inserter(made), Exists);
    ViewPics(state.paths, state.language, made.empty() ? listed : made, state.prompts, state.shell);
}

}  // namespace quillory
