/*
 * Answers questions about the running program and its user from /proc, the environment and the
 * user database. The folder methods share HomeFolder and leave the XDG rules to helpers that get
 * the raw environment values. Nothing is cached, so a call sees the state of that moment.
 */
#include "platform/LinuxSystemInfo.h"

#include "platform/LocaleLanguageId.h"
#include "platform/XdgBaseFolder.h"
#include "platform/XdgDesktopFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace quillory {

namespace {

// The home folder without a final '/'.
std::string HomeFolder()
{
    // HOME counts only when it is not empty; otherwise the user database is asked, and home stays
    // empty if that fails too.
    std::string home;
    if (const char* variable = std::getenv("HOME"); variable != nullptr && *variable != '\0')
        home = variable;
    else if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        home = entry->pw_dir;
    return WithoutFinalSlashes(home);
}

// A file that cannot be opened reads as an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string LinuxSystemInfo::ModulePath() const
{
    // readlink cuts a long path without an error and adds no terminator. A result that fills the
    // buffer may be cut, so 4096 bytes in a 4096-byte buffer lead to another try with 8192.
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string LinuxSystemInfo::DesktopFolder() const
{
    std::string home = HomeFolder();
    std::string desktop
        = DesktopFolderFromUserDirs(FileText(UserDirsFilePath(std::getenv("XDG_CONFIG_HOME"), home)), home);
    // A machine without a desktop folder: an output proposed there could not be written.
    std::error_code error;
    // The error_code form does not throw; a failed check counts as no folder.
    return std::filesystem::is_directory(desktop, error) ? desktop : home;
}

std::uint16_t LinuxSystemInfo::UserDefaultLanguageId() const
{
    return LanguageIdOfLocale(MessagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

std::string LinuxSystemInfo::UserConfigFolder() const
{
    return XdgBaseFolder(std::getenv("XDG_CONFIG_HOME"), HomeFolder(), ".config");
}

std::string LinuxSystemInfo::UserCacheFolder() const
{
    return XdgBaseFolder(std::getenv("XDG_CACHE_HOME"), HomeFolder(), ".cache");
}

}  // namespace quillory
