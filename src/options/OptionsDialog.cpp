/*
 * Runs the options form: loads the stored settings into its controls and writes most changes back
 * at the moment they are made. The two text fields are the exception, written on closing, when the
 * add-on is also checked. Small rule methods keep dependent controls and settings in step, and
 * both the start and the clicks go through them. Choosing a language retranslates the main window
 * and this form at once.
 */
#include "options/OptionsDialog.h"

#include "convert/SizeReport.h"
#include "filelist/NamingRules.h"
#include "i18n/ApplyLanguage.h"
#include "options/OptionsControlIds.h"

#include <utility>

namespace quillory {

namespace {

using namespace ids::options;

// The controls whose enabled state follows "Custom Filename".
constexpr std::array kBackgroundGroup
    = {IDC_STATIC_BACKGROUND, IDC_STATIC_FILE_ADDON2, IDC_EDIT_FILE_ADDON2, IDC_PREFIX2, IDC_SUFFIX2, IDC_NONE2};

// The check boxes that only store their state.
constexpr std::array<std::pair<int, const char*>, 9> kStoredChecks = {{
    {IDC_CHECK_OPEN_CONVERTED, "CheckOpenConverted"},
    {IDC_CHECK_OPEN_INSERTED, "CheckOpenInserted"},
    {IDC_CHECK_OUTPUT_DESKTOP, "CheckOutputDesktop"},
    {IDC_CHECK_RECOGNIZE_ST_FILENAMES, "CheckRecognizeSTFilenames"},
    {IDC_CHECK_FIT_TO_PAGE, "CheckFitToPage"},
    {IDC_CHECK_MASK_WITH_PAGES, "CheckMaskWithPages"},
    {IDC_CHECK_ALIGN_SCANS, "CheckAlignScans"},
    {IDC_CHECK_ASK_REPLACE, "CheckAskReplace"},
    {IDC_CHECK_FIND_PAGES, "CheckFindPages"},
}};

// Ties each radio button to the value stored under "m_addon2", for reading and writing alike.
constexpr std::array<std::pair<int, int>, 3> kAddonRadios
    = {{{IDC_PREFIX2, kAddonPrefix}, {IDC_SUFFIX2, kAddonSuffix}, {IDC_NONE2, kAddonNone}}};

// Compares plain ranges, so the answer does not depend on the locale, and the bytes of an accented
// UTF-8 letter are refused.
bool IsAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

OptionsDialog::OptionsDialog(MainWindowState& window, Controls& options, UserPrompts& prompts)
    : m_window(window)
    , m_options(options)
    , m_prompts(prompts)
    , m_settings(window.settings())
{
}

// The order matters: the rules read the controls and not the settings, so each control is filled
// before its rule runs.
void OptionsDialog::OnInitDialog()
{
    for (const auto& [id, key] : kStoredChecks)
        if (id != IDC_CHECK_RECOGNIZE_ST_FILENAMES)
            m_options.SetCheck(id, m_settings.ReadInt(kSectionGeneral, key) != 0);
    m_options.SetText(IDC_EDIT_OUT_SUFFIX, m_settings.ReadString(kSectionGeneral, "EditOutSuffix"));

    m_options.SetCheck(IDC_CHECK_CUSTOM_FILENAME, m_settings.ReadInt(kSectionGeneral, "CheckCustomFilename") != 0);
    m_options.SetText(IDC_EDIT_FILE_ADDON2, m_settings.ReadString(kSectionGeneral, "EditFileAddon2"));
    // This also writes the box just loaded back to the settings, as 0 or 1.
    ApplyCustomFilenameRule();

    const int position = m_settings.ReadInt(kSectionGeneral, "m_addon2");
    for (const auto& [id, value] : kAddonRadios)
        m_options.SetCheck(id, value == position);
    // Called again although the rule above ends with it, since only now do the radio buttons show
    // the stored position.
    ApplyNoneRule();

    FillLanguageList();

    m_options.SetComboItems(IDC_COMBO_DPI, {kDpiItems.begin(), kDpiItems.end()});
    const int dpiIndex = m_settings.ReadInt(kSectionGeneral, "ComboDpi");
    // A stored index outside the list selects nothing (-1), so a bad setting is not mistaken for a
    // resolution.
    m_options.SetComboSelection(IDC_COMBO_DPI, dpiIndex >= 0 && dpiIndex < int(kDpiItems.size()) ? dpiIndex : -1);
    const bool checkDpi = m_settings.ReadInt(kSectionGeneral, "CheckDpi") != 0;
    m_options.SetCheck(IDC_CHECK_DPI, checkDpi);
    m_options.SetCheck(
        IDC_CHECK_RECOGNIZE_ST_FILENAMES, m_settings.ReadInt(kSectionGeneral, "CheckRecognizeSTFilenames") != 0);
    m_options.Enable(IDC_COMBO_DPI, checkDpi);

    ApplyDialogTexts();
}

void OptionsDialog::OnClick(int id)
{
    // The plain check boxes are found in the table; a new one needs only a row there and its
    // control.
    for (const auto& [checkId, key] : kStoredChecks)
        if (checkId == id)
            StoreCheck(key, id);
    // "None" is left to its own rule below, because it disables the add-on field where the other
    // two enable it.
    for (const auto& [radioId, position] : kAddonRadios)
        if (radioId == id && position != kAddonNone)
            OnAddonPosition(id, position);
    if (id == IDC_NONE2)
        ApplyNoneRule();
    else if (id == IDC_CHECK_CUSTOM_FILENAME)
        ApplyCustomFilenameRule();
    else if (id == IDC_CHECK_DPI)
        OnDpiCheck();
}

void OptionsDialog::OnSelect(int id)
{
    if (id == IDC_COMBO_DPI)
        ApplyResolutionRule();
    else if (id == IDC_COMBO_LANGUAGE)
        OnLanguageChange();
}

// Returns false when the add-on is refused, after telling the user why.
bool OptionsDialog::OnClose()
{
    // Written before the add-on is checked, so the output suffix is kept even when closing is
    // refused.
    m_settings.WriteString(kSectionGeneral, "EditOutSuffix", m_options.GetText(IDC_EDIT_OUT_SUFFIX));
    const std::string addon = m_options.GetText(IDC_EDIT_FILE_ADDON2);
    const TextKey* refusal = nullptr;
    // The empty case comes first, as `front` needs at least one character. "b2" passes; "2b" is
    // refused for its first character.
    if (addon.empty())
        refusal = &texts::STRING_EMPTY_BACK_ADDON;
    else if (!IsAsciiLetter(addon.front()))
        refusal = &texts::STRING_BAD_BACK_ADDON;
    if (refusal != nullptr) {
        m_prompts.ShowMessage(m_window.language.LocalizedText(kSectionDialogOptions, refusal->key, refusal->number));
        return false;
    }
    // Reached only with a valid add-on, so a refused text leaves the stored one as it was.
    m_settings.WriteString(kSectionGeneral, "EditFileAddon2", addon);
    return true;
}

void OptionsDialog::StoreCheck(const char* key, int id)
{
    m_settings.WriteInt(kSectionGeneral, key, m_options.IsChecked(id) ? 1 : 0);
}

void OptionsDialog::ApplyCustomFilenameRule()
{
    StoreCheck("CheckCustomFilename", IDC_CHECK_CUSTOM_FILENAME);
    const bool custom = m_options.IsChecked(IDC_CHECK_CUSTOM_FILENAME);
    for (int id : kBackgroundGroup)
        m_options.Enable(id, custom);
    // Must follow the loop, which enables the add-on field with the rest of the group: with "None"
    // chosen it has to be disabled again.
    ApplyNoneRule();
}

void OptionsDialog::ApplyNoneRule()
{
    // Does nothing for the other positions, so callers may run it without asking which one is
    // chosen.
    if (!m_options.IsChecked(IDC_NONE2))
        return;
    m_settings.WriteInt(kSectionGeneral, "m_addon2", kAddonNone);
    m_options.Enable(IDC_EDIT_FILE_ADDON2, false);
}

void OptionsDialog::OnAddonPosition(int id, int position)
{
    // Only the button that is now on may store its position.
    if (!m_options.IsChecked(id))
        return;
    m_settings.WriteInt(kSectionGeneral, "m_addon2", position);
    m_options.Enable(IDC_EDIT_FILE_ADDON2, true);
}

void OptionsDialog::OnDpiCheck()
{
    // Both states of the box refresh the stored resolution; only the list's enabled state follows
    // the box.
    StoreCheck("CheckDpi", IDC_CHECK_DPI);
    ApplyResolutionRule();
    m_options.Enable(IDC_COMBO_DPI, m_options.IsChecked(IDC_CHECK_DPI));
}

// With no item selected (a stored ComboDpi outside the list) the index stays and Dpi becomes empty, so that
// it is always one of the items or empty.
void OptionsDialog::ApplyResolutionRule()
{
    const int index = m_options.GetComboSelection(IDC_COMBO_DPI);
    if (index < 0 || index >= int(kDpiItems.size())) {
        m_settings.WriteString(kSectionGeneral, "Dpi", "");
        return;
    }
    // The index restores the selection at the next start, and the text beside it holds the
    // resolution itself.
    m_settings.WriteInt(kSectionGeneral, "ComboDpi", index);
    m_settings.WriteString(kSectionGeneral, "Dpi", kDpiItems[std::size_t(index)]);
}

void OptionsDialog::OnLanguageChange()
{
    // A list without a selection gives a row below 0, which leaves the language unchanged.
    const int row = m_options.GetComboSelection(IDC_COMBO_LANGUAGE);
    if (row < 0 || row >= int(m_languageRows.size()))
        return;
    m_selectedRow = row;
    const LanguageEntry& entry = m_languageRows[std::size_t(row)];
    m_settings.WriteString(kSectionGeneral, kKeyLanguageName, entry.baseName);
    const MainWindowTexts main {m_window.language, m_window.kept, m_window.controls, m_window.rows};
    // Row 0 is the built-in English and has no file to load.
    if (row == 0)
        ApplyBuiltinTexts(main);
    else
        ApplyLanguageFile(entry.path, main);
    // Runs after the main window's switch, because it takes its texts from the language table
    // changed there.
    ApplyDialogTexts();
    UpdateSizeReport(m_window);
}

void OptionsDialog::FillLanguageList()
{
    // The built-in row goes first, so that list rows and `m_languageRows` share their indexes and
    // row 0 keeps its meaning.
    m_languageRows = {LanguageEntry {"", "", "English"}};
    for (LanguageEntry& entry : ListLanguageFiles(m_window.paths.languagesFolder))
        m_languageRows.push_back(std::move(entry));
    const std::string language = m_settings.ReadString(kSectionGeneral, kKeyLanguageName);
    // A stored name that matches no row, such as that of a deleted language file, falls back to
    // row 0.
    m_selectedRow = 0;
    for (std::size_t row = 0; row < m_languageRows.size(); ++row)
        if (m_languageRows[row].baseName == language) {
            m_selectedRow = int(row);
            break;
        }
    std::vector<std::string> items;
    for (const LanguageEntry& entry : m_languageRows)
        items.push_back(entry.displayName);
    m_options.SetComboItems(IDC_COMBO_LANGUAGE, items);
    m_options.SetComboSelection(IDC_COMBO_LANGUAGE, m_selectedRow);
}

void OptionsDialog::ApplyDialogTexts()
{
    // The table's file path tells which source is in use: none means the built-in texts.
    if (m_window.language.languageFilePath.empty())
        ApplyOptionsBuiltinTexts(m_options);
    else
        ApplyOptionsLanguageFile(m_window.language, m_options);
    // These controls take their texts from AddedText in either case, so they are set after both
    // branches.
    for (const auto& [id, text] : {std::pair {IDC_CHECK_FIT_TO_PAGE, texts::IDC_CHECK_FIT_TO_PAGE},
             std::pair {IDC_CHECK_MASK_WITH_PAGES, texts::IDC_CHECK_MASK_WITH_PAGES},
             std::pair {IDC_CHECK_ALIGN_SCANS, texts::IDC_CHECK_ALIGN_SCANS},
             std::pair {IDC_CHECK_ASK_REPLACE, texts::IDC_CHECK_ASK_REPLACE},
             std::pair {IDC_CHECK_FIND_PAGES, texts::IDC_CHECK_FIND_PAGES},
             std::pair {IDC_STATIC_LANGUAGE, texts::IDC_STATIC_LANGUAGE}})
        m_options.SetText(id, m_window.language.AddedText(text, kSectionDialogOptions));
}

}  // namespace quillory
