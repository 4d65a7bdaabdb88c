#pragma once

#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "platform/Controls.h"
#include "platform/FileListView.h"

#include <string>

namespace quillory {

// What a language change touches on the main window.
struct MainWindowTexts {
    LanguageTable& language;
    KeptTexts& kept;
    Controls& controls;
    FileListView& rows;
};

// Makes `path` the language file in use: the main window's captions are read from it (a missing key gives
// an empty caption), the kept texts are loaded, and the list's column captions follow when the columns exist.
void ApplyLanguageFile(const std::string& path, const MainWindowTexts& window);
// The same with the built-in English texts; no language file is in use afterwards.
void ApplyBuiltinTexts(const MainWindowTexts& window);

// The language at start: `languageName` (the setting Language) "english" or empty gives the built-in texts;
// any other name the language file of exactly that base name. When there is none the path in use is empty, so
// the captions come out empty and every lookup gives its built-in text.
void ApplyStartLanguage(
    const std::string& languageName, const std::string& languagesFolder, const MainWindowTexts& window);

// The open options dialog's title and captions from the language file in use, or the built-in ones.
void ApplyOptionsLanguageFile(const LanguageTable& language, Controls& options);
void ApplyOptionsBuiltinTexts(Controls& options);

}  // namespace quillory
