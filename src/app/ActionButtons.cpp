/*
 * Enables the view and insert buttons from what is on disk and in the window: one overload gathers
 * the pic paths and row numbers from the state, the other tests the paths and sets the buttons.
 */
#include "app/ActionButtons.h"

#include "app/ControlIds.h"
#include "app/PicPages.h"
#include "app/PicPaths.h"
#include "filelist/NamingRules.h"

#include <algorithm>
#include <filesystem>

namespace quillory {

namespace {

bool Exists(const std::string& path)
{
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code error;
    return std::filesystem::exists(path, error);
}

}  // namespace

void UpdateActionButtons(Controls& controls, const std::vector<std::string>& picPaths, bool picsForTheirRows)
{
    const std::string output = controls.GetText(ids::IDC_EDIT_OUTPUT_DJVU);
    const bool somePics = std::any_of(picPaths.begin(), picPaths.end(), Exists);
    // all_of is true for an empty list, so `somePics` keeps no pics from counting as all of them.
    const bool allPics = somePics && std::all_of(picPaths.begin(), picPaths.end(), Exists);
    controls.Enable(ids::IDC_BUTTON_VIEW, somePics);
    controls.Enable(ids::IDC_BUTTON_INSERT_DJVU, allPics && picsForTheirRows && IsDjVuFileName(output));
}

void UpdateActionButtons(MainWindowState& state)
{
    const std::vector<std::string> picPaths = PicPathsOf(state.paths, state.files.entries());
    std::vector<std::string> numberTexts;
    // Stops at the shorter of the two counts, so no row is read beyond either.
    for (int row = 0; row < std::min(state.files.Count(), state.rows.GetRowCount()); ++row)
        numberTexts.push_back(state.rows.GetNumberText(row));
    UpdateActionButtons(
        state.controls, picPaths, !FirstPicOfAnotherPage(ReadPicPages(state.paths.picsFolder), picPaths, numberTexts));
}

}  // namespace quillory
