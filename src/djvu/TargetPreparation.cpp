#include "djvu/TargetPreparation.h"

#include "app/ClearFolder.h"
#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/DocumentDirectory.h"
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

// Why the split must not run on a target whose directory names its files otherwise than the dump: djvmcvt
// writes each file under its save name, the pages are looked up by the ids the dump shows.
std::optional<std::string> DirectoryDisagreement(
    const std::string& targetPath, const DocumentDirectory& directory, const StructureDump& dump)
{
    for (const ComponentFile& file : directory.files) {
        if (!IsPlainComponentName(file.saveName))
            return UnplainNameMessage(targetPath, file.saveName);
        if (file.saveName != file.id)
            return "The DjVu file \"" + targetPath + "\" saves its component \"" + file.id + "\" as \"" + file.saveName
                + "\"; it is not split.";
    }
    if (!directory.singlePage && dump.PageNames() != directory.PageIds())
        return "The structure dump of the DjVu file \"" + targetPath
            + "\" does not agree with its directory; it is not split.";
    return std::nullopt;
}

// Why the target must not be split: a name in the dump that is no plain file name in splitFolder, a directory
// that cannot be read or does not agree with the dump, a chunk ID that cannot name a chunk file.
std::optional<std::string> SplitRefusal(const std::string& targetPath, const StructureDump& dump)
{
    if (std::optional<std::string> name = FirstUnplainName(dump.NamedFiles(targetPath)))
        return UnplainNameMessage(targetPath, *name);
    DirectoryReading directory = ReadDocumentDirectory(targetPath);
    if (!directory.ok())
        return "The DjVu file \"" + targetPath + "\" cannot be read by DjVuLibre: " + directory.error;
    if (std::optional<std::string> disagreement = DirectoryDisagreement(targetPath, directory.directory, dump))
        return disagreement;
    for (const std::string& id : dump.ChunkIds()) {
        if (!IsPlainChunkId(id))
            return "The structure dump of the DjVu file \"" + targetPath + "\" shows a chunk \"" + id
                + "\" whose ID is not 1 to 4 letters or digits; it is not split.";
    }
    return std::nullopt;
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
    DumpReading reading = StructureDump::Read(dumpPath);
    if (reading.readError)
        return Failed(prompts, "Read error");
    if (!reading.dump)
        return std::nullopt;
    StructureDump& dump = *reading.dump;
    if (std::optional<std::string> refusal = SplitRefusal(targetPath, dump))
        return Failed(prompts, *refusal);

    ToolCommand split(paths.ToolPath("djvmcvt"));
    split.Add("-i").AddBlank().AddPath(targetPath).AddPath(WithoutFinalSeparator(paths.splitFolder));
    split.AddPath(paths.splitFolder + kIndexFileName);
    if (!RunDjVuTool(split, targetPath, prompts))
        return std::nullopt;

    WalkResult<int> pages = CountPages(targetPath);
    if (!pages.ok())
        return Failed(prompts, pages.error);
    return PreparedTarget {std::move(dump), pages.value};
}

}  // namespace quillory
