#include "djvu/JoinOutput.h"

#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"

#include <filesystem>

namespace quillory {

namespace fs = std::filesystem;

std::string JoiningPath(const std::string& outputPath)
{
    fs::path output(outputPath);
    return (output.parent_path() / ("." + output.filename().string() + ".joining")).string();
}

bool JoinOutput(const AppPaths& paths, UserPrompts& prompts, const std::string& outputPath)
{
    std::string joining = JoiningPath(outputPath);
    ToolCommand join(paths.ToolPath("djvmcvt"));
    join.Add("-b").AddBlank().AddPath(paths.splitFolder + kIndexFileName).AddPath(joining);
    std::error_code error;
    if (!RunDjVuTool(join, outputPath, prompts)) {
        fs::remove(joining, error);
        return false;
    }
    fs::rename(joining, outputPath, error);
    if (error) {
        prompts.ShowMessage("The output file \"" + outputPath + "\" cannot be written: " + error.message() + ".");
        fs::remove(joining, error);
        return false;
    }
    return true;
}

}  // namespace quillory
