/*
 * Makes a uniquely named folder with mkdtemp, which fills in the X's in place, and deletes it on
 * destruction; a failed creation leaves nothing to delete.
 */
#include "match/MatchFolder.h"

#include <cstdlib>
#include <filesystem>

namespace quillory {

MatchFolder::MatchFolder(const std::string& workFolder)
{
    std::error_code ignored;
    std::filesystem::create_directories(workFolder, ignored);
    std::string pattern = workFolder + "match.XXXXXX";
    if (mkdtemp(pattern.data()))
        m_path = pattern + "/";
}

MatchFolder::~MatchFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

}  // namespace quillory
