#include "app/RunLock.h"

#include "i18n/BuiltinTexts.h"

#include <filesystem>

namespace quillory {

namespace {

// The language's text, the built-in English one when the language file lacks it.
std::string TextOf(const LanguageTable& language, const TextKey& key)
{
    std::string text = language.LocalizedText(key);
    return text.empty() ? std::string(BuiltinText(key.number)) : text;
}

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value)
{
    if (auto at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string WithoutFinalSeparator(std::string folder)
{
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

}  // namespace

std::string RunLockRefusal(const std::string& workFolder, const FileLock& lock, const LanguageTable& language)
{
    const std::string folder = WithoutFinalSeparator(workFolder);
    if (lock.state() == FileLock::State::busy)
        return Replaced(TextOf(language, texts::STRING_RUN_IN_PROGRESS), "%1", folder);
    return Replaced(Replaced(TextOf(language, texts::STRING_RUN_LOCK_FAILED), "%1", folder), "%2", lock.error());
}

RunLock LockWorkFolders(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts)
{
    std::error_code ignored;  // a folder that cannot be made shows up as a lock that cannot be taken
    std::filesystem::create_directories(paths.workFolder, ignored);
    FileLock lock = FileLock::TryLock(paths.workFolder + kRunLockFileName);
    if (lock.state() != FileLock::State::held) {
        prompts.ShowMessage(RunLockRefusal(paths.workFolder, lock, language));
        return nullptr;
    }
    return std::make_shared<const FileLock>(std::move(lock));
}

}  // namespace quillory
