#pragma once

#include "filelist/NamingRules.h"

#include <string>

namespace quillory::cli {

// The naming rule in force in words: "the \"SK v5.91\" rule: the path holds \".sep.\"".
std::string NamingRuleText(const NamingSettings& naming);
// The accepted image extensions: "bmp, jpeg, ...".
std::string ImageExtensionsText();
// Why the rule does not take the file at `path`.
std::string RejectionReason(const std::string& path, const NamingSettings& naming);

}  // namespace quillory::cli
