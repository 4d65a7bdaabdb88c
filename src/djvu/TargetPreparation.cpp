#include "djvu/TargetPreparation.h"

#include "app/ClearFolder.h"
#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/IffWalker.h"
#include "djvu/InsertionMessages.h"
#include "filelist/NamingRules.h"

#include <filesystem>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// Shows the message and gives the failed preparation.
std::optional<PreparedTarget> Failed(UserPrompts& prompts, const std::string& message)
{
    prompts.ShowMessage(message);
    return std::nullopt;
}

std::string WithoutFinalSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string UnplainNameMessage(const std::string& targetPath, const std::string& name)
{
    return "The DjVu file \"" + targetPath + "\" names a component \"" + name
        + "\" that is not a plain file name of its own; it is not split.";
}

}  // namespace

std::optional<PreparedTarget> PrepareTarget(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const std::string& targetPath, const std::string& outputPath)
{
    std::error_code error;
    if (!IsDjVuFileName(targetPath))
        return Failed(prompts, language.LocalizedText(texts::STRING_WRONG_DJVU));
    if (!fs::exists(targetPath, error))
        return Failed(prompts, FileNotFoundMessage(targetPath));
    if (!IsDjVuFileName(outputPath))
        return Failed(prompts, language.LocalizedText(texts::STRING_WRONG_OUTDJVU));
    if (!fs::is_directory(paths.picsFolder, error))
        return Failed(prompts, language.LocalizedText(texts::STRING_WRONG_DJVUPICS));

    if (fs::exists(paths.splitFolder, error))
        ClearFolder(paths.splitFolder);
    fs::create_directories(paths.splitFolder, error);

    std::string dumpPath = paths.splitFolder + kDumpFileName;
    ToolCommand dumper(paths.ToolPath("djvudumpm"));
    dumper.AddPath(targetPath).AddPath(dumpPath);
    if (!RunDjVuTool(dumper, targetPath, prompts))
        return std::nullopt;
    std::optional<StructureDump> dump = StructureDump::Read(dumpPath);
    if (!dump)
        return std::nullopt;
    if (std::optional<std::string> name = FirstUnplainName(dump->NamedFiles(targetPath)))
        return Failed(prompts, UnplainNameMessage(targetPath, *name));

    ToolCommand split(paths.ToolPath("djvmcvt"));
    split.Add("-i").AddBlank().AddPath(targetPath).AddPath(WithoutFinalSeparator(paths.splitFolder));
    split.AddPath(paths.splitFolder + kIndexFileName);
    if (!RunDjVuTool(split, targetPath, prompts))
        return std::nullopt;

    WalkResult<int> pages = CountPages(targetPath);
    if (!pages.ok())
        return Failed(prompts, pages.error);
    return PreparedTarget {std::move(*dump), pages.value};
}

}  // namespace quillory
