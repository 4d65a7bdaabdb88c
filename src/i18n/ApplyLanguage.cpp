/*
 * Puts the interface texts into the main window and the options dialog, either from a language
 * file or from the built-in English table. Both sources are wrapped as a function from a caption
 * key to its text, so one loop fills the controls whatever the source. For the main window the
 * path in use is set first, then captions, mnemonics and kept texts follow, because the later
 * lookups go through the same language table.
 */
#include "i18n/ApplyLanguage.h"

#include "i18n/BuiltinTexts.h"
#include "i18n/CaptionKeys.h"
#include "i18n/LanguageFiles.h"
#include "i18n/Mnemonics.h"
#include "settings/SettingsStore.h"

#include <functional>
#include <span>

namespace quillory {

namespace {

using CaptionText = std::function<std::string(const CaptionKey&)>;

// Asks textOf once for each caption, in table order, and writes the answer even when it is empty,
// so a control never keeps its text from the language before.
void SetCaptions(Controls& controls, std::span<const CaptionKey> captions, const CaptionText& textOf)
{
    for (const CaptionKey& caption : captions)
        controls.SetText(caption.controlId, textOf(caption));
}

// The returned function holds the path by reference and the section as a bare pointer, so both
// must outlive it. The callers here use it up within the SetCaptions call that receives it.
CaptionText FromFile(const std::string& path, const char* section)
{
    return [&path, section](const CaptionKey& caption) { return ReadString(path, section, std::string(caption.key)); };
}

std::string Builtin(const CaptionKey& caption)
{
    return std::string(BuiltinText(caption.number));
}

// The kept texts are loaded before the column captions are read from them; the other way round,
// the columns would show the previous language.
void LoadKeptTexts(const MainWindowTexts& window)
{
    window.kept.Load(window.language);
    if (window.rows.HasColumns()) {
        window.rows.SetColumnCaption(0, window.kept.Get(texts::STRING_LIST_COLUMN0));
        window.rows.SetColumnCaption(1, window.kept.Get(texts::STRING_LIST_COLUMN1));
    }
}

}  // namespace

void ApplyLanguageFile(const std::string& path, const MainWindowTexts& window)
{
    // Set before anything else: AddedText and the loading of the kept texts below both work from
    // this table, not from the path parameter.
    window.language.languageFilePath = path;
    SetCaptions(window.controls, kMainCaptions, FromFile(path, kSectionDialogMain));
    // These captions are asked for by key and built-in number together, unlike the main ones
    // above, which are read from the file by key alone.
    SetCaptions(window.controls, kAddedMainCaptions, [&window](const CaptionKey& caption) {
        return window.language.AddedText({caption.key, caption.number});
    });
    SetMnemonics(window.controls, kMainMnemonics, path);
    LoadKeptTexts(window);
}

void ApplyBuiltinTexts(const MainWindowTexts& window)
{
    // Cleared first, so that the kept texts loaded at the end no longer come from the file used
    // before.
    window.language.languageFilePath.clear();
    SetCaptions(window.controls, kMainCaptions, Builtin);
    SetCaptions(window.controls, kAddedMainCaptions, Builtin);
    SetMnemonics(window.controls, kMainMnemonics, {});
    LoadKeptTexts(window);
}

void ApplyStartLanguage(
    const std::string& languageName, const std::string& languagesFolder, const MainWindowTexts& window)
{
    // The comparison is exact and case-sensitive: "English" is looked up as a language file.
    if (languageName == "english" || languageName.empty())
        ApplyBuiltinTexts(window);
    else
        ApplyLanguageFile(FindLanguageFile(languagesFolder, languageName), window);
}

void ApplyOptionsLanguageFile(const LanguageTable& language, Controls& options)
{
    // Reads the path that the last main window change left in the table, so the main window's
    // language has to be applied before the dialog's.
    SetCaptions(options, kOptionsCaptions, FromFile(language.languageFilePath, kSectionDialogOptions));
    SetMnemonics(options, kOptionsMnemonics, language.languageFilePath);
}

void ApplyOptionsBuiltinTexts(Controls& options)
{
    SetCaptions(options, kOptionsCaptions, Builtin);
    SetMnemonics(options, kOptionsMnemonics, {});
}

}  // namespace quillory
