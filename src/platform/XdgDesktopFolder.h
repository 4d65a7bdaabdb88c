#pragma once

#include <string>
#include <string_view>

namespace quillory {

// Where the XDG user directories are named: $XDG_CONFIG_HOME/user-dirs.dirs when XDG_CONFIG_HOME is
// an absolute path, otherwise ~/.config/user-dirs.dirs.
std::string UserDirsFilePath(const char* xdgConfigHome, const std::string& home);

// The Desktop folder named by XDG_DESKTOP_DIR in the text of user-dirs.dirs ("$HOME/..." or an
// absolute path in double quotes, the last assignment counting), $HOME/Desktop when it names none;
// without a final '/'.
std::string DesktopFolderFromUserDirs(std::string_view userDirs, const std::string& home);

}  // namespace quillory
