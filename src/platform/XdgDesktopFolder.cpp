/*
 * Finds the desktop folder by scanning the text of user-dirs.dirs line by line. DesktopAssignment
 * accepts or rejects one line, the caller keeps the last accepted folder, and the result, found or
 * default, loses its final slashes.
 */
#include "platform/XdgDesktopFolder.h"

#include "platform/XdgBaseFolder.h"

#include <optional>

namespace quillory {

namespace {

constexpr std::string_view kDesktopKey = "XDG_DESKTOP_DIR";

std::string_view TrimmedLeft(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    return text;
}

// The folder of one line `XDG_DESKTOP_DIR="..."`; nothing for any other line.
std::optional<std::string> DesktopAssignment(std::string_view line, const std::string& home)
{
    line = TrimmedLeft(line);
    if (!line.starts_with(kDesktopKey))
        return std::nullopt;
    line = TrimmedLeft(line.substr(kDesktopKey.size()));
    // Also rejects longer names that begin with the key, such as XDG_DESKTOP_DIR_OLD.
    if (!line.starts_with('='))
        return std::nullopt;
    line = TrimmedLeft(line.substr(1));
    if (!line.starts_with('"'))
        return std::nullopt;
    line.remove_prefix(1);

    std::string folder;
    // $HOME must end here, so "$HOMES/x" is refused; the size test comes first to keep line[5] in
    // range.
    if (line.starts_with("$HOME") && (line.size() == 5 || line[5] == '/' || line[5] == '"')) {
        folder = home;
        line.remove_prefix(5);
    } else if (!line.starts_with('/')) {
        return std::nullopt;  // only absolute paths and paths under $HOME are valid
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            return folder;
        // A backslash makes the next character literal: a\"b yields a"b, and the escaped quote
        // does not end the value.
        if (line[i] == '\\' && i + 1 < line.size())
            ++i;
        folder += line[i];
    }
    return std::nullopt;  // no closing quote
}

}  // namespace

std::string UserDirsFilePath(const char* xdgConfigHome, const std::string& home)
{
    return XdgBaseFolder(xdgConfigHome, home, ".config") + "/user-dirs.dirs";
}

std::string DesktopFolderFromUserDirs(std::string_view userDirs, const std::string& home)
{
    std::optional<std::string> desktop;
    while (!userDirs.empty()) {
        auto newline = userDirs.find('\n');
        // A rejected line leaves an earlier folder in place. Without a newline, substr takes all
        // the remaining text.
        if (auto folder = DesktopAssignment(userDirs.substr(0, newline), home))
            desktop = std::move(folder);
        userDirs.remove_prefix(newline == std::string_view::npos ? userDirs.size() : newline + 1);
    }
    return WithoutFinalSlashes(desktop.value_or(WithoutFinalSlashes(home) + "/Desktop"));
}

}  // namespace quillory
