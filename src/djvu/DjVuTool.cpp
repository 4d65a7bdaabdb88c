#include "djvu/DjVuTool.h"

#include "filelist/PathHelpers.h"
#include "tools/RunConsoleTool.h"

namespace quillory {

bool RunDjVuTool(
    const ToolCommand& command, const std::string& file, UserPrompts& prompts, const std::string& workingDirectory)
{
    ToolRun run = RunConsoleTool(command, workingDirectory);
    if (run.Succeeded())
        return true;
    std::string tool = FileNameOf(command.toolPath());
    if (!run.started)
        prompts.ShowMessage(kToolNotLaunched);
    else if (run.signalled)
        prompts.ShowMessage("The DjVu tool \"" + tool + "\" was ended by a signal while working on \"" + file + "\".");
    else
        prompts.ShowMessage("The DjVu tool \"" + tool + "\" failed on \"" + file + "\" with exit status "
            + IntToText(run.exitCode) + ".");
    return false;
}

}  // namespace quillory
