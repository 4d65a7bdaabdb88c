/*
 * Runs a DjVu tool and, when it fails, shows the user one message joining the failure text with
 * what FullDiskRemark adds, so a caller need only stop on false.
 */
#include "djvu/DjVuTool.h"

#include "tools/FullDisk.h"
#include "tools/RunConsoleTool.h"
#include "tools/ToolFailure.h"

namespace quillory {

bool RunDjVuTool(const ToolCommand& command, const std::string& file, const KeptTexts& kept, UserPrompts& prompts,
    const std::string& workingDirectory)
{
    ToolRun run = RunConsoleTool(command, workingDirectory);
    if (run.Succeeded())
        return true;
    prompts.ShowMessage(
        ToolFailureText(kept, command.toolPath(), run, file) + FullDiskRemark(kept, command, workingDirectory));
    return false;
}

}  // namespace quillory
