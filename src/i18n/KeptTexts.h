#pragma once

#include "i18n/LanguageTable.h"
#include "i18n/TextKeys.h"

#include <map>
#include <string>

namespace quillory {

// The texts that are loaded when a language is applied and kept until the next application
// (filter texts, column captions, encoder and insertion messages, folder-browser texts).
class KeptTexts {
public:
    KeptTexts() = default;
    // Loaded at once, for code that is handed the language rather than the window's kept texts.
    explicit KeptTexts(const LanguageTable& language) { Load(language); }
    // Loads every kept text with LocalizedText, in loading order.
    void Load(const LanguageTable& language);
    // The kept text of a key; its built-in text (in the words of the loaded language's front end) for a key that
    // is not kept, and before the first Load.
    std::string Get(const TextKey& text) const;

private:
    std::map<std::string, std::string, std::less<>> m_texts;
    LanguageTable m_builtin;  // the front end of the loaded language, without its file
};

}  // namespace quillory
