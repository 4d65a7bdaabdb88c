#pragma once

#include <string>
#include <system_error>

namespace quillory {

// Makes `folder` and its missing parents, each with mode 0700 (the user's alone); folders already there keep
// their mode. `error` is set when `folder` is not a folder at the end.
void MakePrivateFolders(const std::string& folder, std::error_code& error);

}  // namespace quillory
