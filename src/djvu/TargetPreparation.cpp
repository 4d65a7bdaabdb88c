#include "djvu/TargetPreparation.h"

#include "i18n/FilledText.h"

#include "app/ClearFolder.h"
#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/DocumentDirectory.h"
#include "djvu/IffWalker.h"
#include "djvu/InsertionFolders.h"
#include "djvu/InsertionMessages.h"
#include "djvu/OutputChecks.h"
#include "djvu/Thumbnails.h"
#include "djvu/WalkErrorText.h"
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

std::string UnplainNameMessage(const LanguageTable& language, const std::string& targetPath, const std::string& name)
{
    return FilledText(language.AddedText(texts::STRING_SPLIT_UNPLAIN_NAME), {targetPath, name});
}

// Why the split must not run on a target whose directory names its files otherwise than the dump: djvmcvt
// writes each file under its save name, the pages are looked up by the ids the dump shows.
std::optional<std::string> DirectoryDisagreement(const LanguageTable& language, const std::string& targetPath,
    const DocumentDirectory& directory, const StructureDump& dump)
{
    for (const ComponentFile& file : directory.files) {
        if (!IsPlainComponentName(file.saveName))
            return UnplainNameMessage(language, targetPath, file.saveName);
        if (file.saveName != file.id)
            return FilledText(language.AddedText(texts::STRING_SPLIT_SAVE_NAME), {targetPath, file.id, file.saveName});
    }
    if (!directory.singlePage && dump.PageNames() != directory.PageIds())
        return FilledText(language.AddedText(texts::STRING_SPLIT_DISAGREEMENT), {targetPath});
    return std::nullopt;
}

// Why the target must not be split: a name in the dump that is no plain file name in splitFolder, a directory
// that does not agree with the dump, a chunk ID that cannot name a chunk file.
std::optional<std::string> SplitRefusal(const LanguageTable& language, const std::string& targetPath,
    const DocumentDirectory& directory, const StructureDump& dump)
{
    if (std::optional<std::string> name = FirstUnplainName(dump.NamedFiles(targetPath)))
        return UnplainNameMessage(language, targetPath, *name);
    if (std::optional<std::string> disagreement = DirectoryDisagreement(language, targetPath, directory, dump))
        return disagreement;
    for (const std::string& id : dump.ChunkIds()) {
        if (!IsPlainChunkId(id))
            return FilledText(language.AddedText(texts::STRING_SPLIT_CHUNK_ID), {targetPath, id});
    }
    return std::nullopt;
}

// The target's directory as DjVuLibre reads it; the message when it cannot.
std::optional<DocumentDirectory> ReadDirectory(
    const std::string& path, const std::string& targetPath, const LanguageTable& language, UserPrompts& prompts)
{
    DirectoryReading directory = ReadDocumentDirectory(path);
    if (directory.ok())
        return directory.directory;
    prompts.ShowMessage(FilledText(language.AddedText(texts::STRING_DJVU_UNREADABLE), {targetPath, directory.error}));
    return std::nullopt;
}

// The target and, for an indirect one, the component files beside it.
std::vector<std::string> TargetFiles(const std::string& targetPath, const DocumentDirectory& directory)
{
    std::vector<std::string> files {targetPath};
    if (directory.indirect) {
        for (const ComponentFile& file : directory.files) {
            if (IsPlainComponentName(file.saveName))
                files.push_back((fs::path(targetPath).parent_path() / file.saveName).string());
        }
    }
    return files;
}

// The names the split writes beside its index: the directory's save names and every name of the dump.
std::vector<std::string> SplitNames(
    const std::string& targetPath, const DocumentDirectory& directory, const StructureDump& dump)
{
    std::vector<std::string> names = dump.NamedFiles(targetPath);
    for (const ComponentFile& file : directory.files)
        names.push_back(file.saveName);
    return names;
}

// The width of the target's thumbnails when it has any: read from its first thumbnails file in the split,
// djvused's default width when that file shows none.
std::optional<int> ThumbnailWidthOf(const DocumentDirectory& directory, const std::string& splitFolder)
{
    constexpr int kDefaultWidth = 128;
    for (const ComponentFile& file : directory.files) {
        if (file.type == 'T')
            return ThumbnailWidth(splitFolder + file.saveName).value_or(kDefaultWidth);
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
    std::optional<DocumentDirectory> directory = ReadDirectory(targetPath, targetPath, language, prompts);
    if (!directory)
        return std::nullopt;
    if (std::optional<std::string> refusal = OutputRefusal(outputPath, TargetFiles(targetPath, *directory), language))
        return Failed(prompts, *refusal);

    InsertionFolders folders(paths);
    if (fs::exists(paths.splitFolder, error))
        ClearFolder(paths.splitFolder);
    fs::create_directories(paths.splitFolder, error);
    EmptyFolder(folders.work);

    // An indirect target is worked on as a bundled copy; its own files are only read.
    std::string source = targetPath;
    if (directory->indirect) {
        source = folders.BundlePath();
        ToolCommand bundle(paths.ToolPath("djvmcvt"));
        bundle.Add("-b").AddBlank().AddPath(targetPath).AddPath(source);
        if (!RunDjVuTool(bundle, targetPath, prompts))
            return std::nullopt;
        directory = ReadDirectory(source, targetPath, language, prompts);
        if (!directory)
            return std::nullopt;
    }

    std::string dumpPath = folders.DumpPath();
    ToolCommand dumper(paths.ToolPath("djvudumpm"));
    dumper.AddPath(source).AddPath(dumpPath);
    if (!RunDjVuTool(dumper, targetPath, prompts))
        return std::nullopt;
    DumpReading reading = StructureDump::Read(dumpPath);
    if (reading.readError)
        return Failed(prompts, "Read error");
    if (!reading.dump)
        return Failed(prompts, FilledText(language.AddedText(texts::STRING_DUMP_NOT_WRITTEN), {dumpPath, targetPath}));
    StructureDump& dump = *reading.dump;
    if (std::optional<std::string> refusal = SplitRefusal(language, targetPath, *directory, dump))
        return Failed(prompts, *refusal);

    std::string indexPath = paths.splitFolder + IndexFileName(SplitNames(targetPath, *directory, dump));
    ToolCommand split(paths.ToolPath("djvmcvt"));
    split.Add("-i").AddBlank().AddPath(source).AddPath(WithoutFinalSeparator(paths.splitFolder)).AddPath(indexPath);
    if (!RunDjVuTool(split, targetPath, prompts))
        return std::nullopt;

    WalkResult<int> pages = CountPages(source);
    if (!pages.ok())
        return Failed(prompts, WalkErrorText(pages.error, language));
    return PreparedTarget {std::move(dump), pages.value, {indexPath, ThumbnailWidthOf(*directory, paths.splitFolder)}};
}

}  // namespace quillory
