#pragma once

#include <string>

namespace quillory {

// An XDG base folder (XDG_CONFIG_HOME, XDG_CACHE_HOME): the variable's value when it is an absolute path,
// otherwise home + "/" + fallback (".config", ".cache"); without a final '/'.
std::string XdgBaseFolder(const char* value, const std::string& home, const char* fallback);

// The folder without its final '/'s ("/" stays).
std::string WithoutFinalSlashes(std::string folder);

}  // namespace quillory
