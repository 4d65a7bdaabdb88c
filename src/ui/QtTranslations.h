#pragma once

#include "i18n/LanguageTable.h"

#include <QTranslator>

#include <memory>
#include <string>

namespace quillory {

// Qt's own texts (the buttons of message boxes, the file dialogs, the menus of edit fields) in the language of
// the language file in use, from Qt's translations (Debian's qt6-translations-l10n); English when there is no
// file, no locale for it, or no translation. Installed in the application while the object lives.
class QtTranslations {
public:
    QtTranslations() = default;
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // Follows the language in use; called at start and after every language change.
    void Follow(const LanguageTable& language);

private:
    std::string m_locale;
    std::unique_ptr<QTranslator> m_translator;
};

}  // namespace quillory
