#pragma once

#include <string>

namespace quillory {

// The locale of a language file, from its Language_Identifier_MSDN ("ru" for 0x0419): the language the
// toolkit's own texts (its message-box buttons and file dialogs) are shown in while the file is in use.
// Empty for no file (the built-in English texts), a file without an identifier, or one the table does not
// know.
std::string LanguageFileLocale(const std::string& languageFilePath);

}  // namespace quillory
