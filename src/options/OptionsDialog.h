#pragma once

#include "app/MainWindowState.h"
#include "i18n/LanguageFiles.h"
#include "platform/Controls.h"
#include "platform/UserPrompts.h"

#include <array>
#include <string>
#include <vector>

namespace quillory {

// The items of the resolution list, by ComboDpi.
inline constexpr std::array<const char*, 8> kDpiItems = {"100", "150", "200", "300", "400", "500", "600", "1200"};
// The edit fields take at most this many characters.
inline constexpr int kOptionsEditLength = 4;

// The rules of the options dialog over its controls. Every control writes its setting to settings.ini the
// moment it changes; the two edit fields are written by the close step. A new language applies at once to the
// main window (captions, kept texts, the list's column captions, the size report) and to the dialog.
class OptionsDialog {
public:
    // `options` are the dialog's controls, `prompts` show the close step's messages over the dialog.
    OptionsDialog(MainWindowState& window, Controls& options, UserPrompts& prompts);

    // The opening steps: the controls from the settings, the language list, the dialog's texts.
    void OnInitDialog();
    // A click on a check box or radio button; ids without a handler are ignored.
    void OnClick(int id);
    // A selection in a drop-down list ended (IDC_COMBO_DPI, IDC_COMBO_LANGUAGE).
    void OnSelect(int id);
    // The close step: stores the suffix, then checks and stores the addon. False (after its message) when the
    // addon is empty or does not begin with a letter: the dialog stays open.
    bool OnClose();

    // Row 0 is built-in English (empty base name and path), then the language files in folder order.
    const std::vector<LanguageEntry>& LanguageRows() const { return m_languageRows; }
    int SelectedLanguageRow() const { return m_selectedRow; }

private:
    void StoreCheck(const char* key, int id);
    void ApplyCustomFilenameRule();
    void ApplyNoneRule();
    void OnAddonPosition(int id, int position);
    void OnDpiCheck();
    void ApplyResolutionRule();
    void OnLanguageChange();
    void FillLanguageList();
    void ApplyDialogTexts();

    MainWindowState& m_window;
    Controls& m_options;
    UserPrompts& m_prompts;
    SettingsStore m_settings;
    std::vector<LanguageEntry> m_languageRows;
    int m_selectedRow = 0;
};

}  // namespace quillory
