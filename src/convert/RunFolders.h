#pragma once

#include "app/AppPaths.h"

#include <string>

namespace quillory {

// The work folder's folders of a run's masks and of its alignment.
std::string MaskFolder(const AppPaths& paths);
std::string AlignFolder(const AppPaths& paths);

// A failure is not reported: the run goes on, and a missing folder shows up as a failed encoder run.
void CreateFolder(const std::string& folder);
// The work folder emptied of what Quillory made in it, then made again where it is missing.
void RecreateFolder(const std::string& folder);
// The work folder and the pics folder.
void CreateWorkFolders(const AppPaths& paths);

}  // namespace quillory
