/*
 * Assigns access keys from one source for the whole list: the English letters or the language
 * file.
 */
#include "i18n/Mnemonics.h"

#include "settings/SettingsStore.h"

namespace quillory {

void SetMnemonics(Controls& controls, std::span<const MnemonicKey> mnemonics, const std::string& languageFilePath)
{
    for (const MnemonicKey& mnemonic : mnemonics) {
        const std::string letter = languageFilePath.empty()
            ? std::string(mnemonic.english)
            : ReadString(languageFilePath, kSectionMnemonics, std::string(mnemonic.control));
        // An empty letter is passed on too, with no fallback to the English one.
        controls.SetMnemonic(mnemonic.controlId, letter);
    }
}

}  // namespace quillory
