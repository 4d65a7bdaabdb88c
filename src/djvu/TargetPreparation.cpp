#include "djvu/TargetPreparation.h"

#include "i18n/FilledText.h"

#include "app/ClearFolder.h"
#include "app/WorkFolderRefusal.h"
#include "djvu/ComponentNames.h"
#include "djvu/DjVuTool.h"
#include "djvu/DocumentDirectory.h"
#include "djvu/IffWalker.h"
#include "djvu/InsertionFolders.h"
#include "djvu/InsertionMessages.h"
#include "djvu/OutputChecks.h"
#include "djvu/SplitRoom.h"
#include "djvu/Thumbnails.h"
#include "djvu/WalkErrorText.h"
#include "filelist/NamingRules.h"
#include "platform/HeldMessages.h"

#include <filesystem>
#include <thread>
#include <utility>

namespace quillory {

namespace {

namespace fs = std::filesystem;

// A fixed message of the original program, with what to do on a line of its own.
std::string WithAdvice(const LanguageTable& language, const TextKey& message, const TextKey& advice)
{
    return language.LocalizedText(message) + "\n" + language.AddedText(advice);
}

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
    return FilledText(language.AddedText(texts::STRING_SPLIT_UNPLAIN_NAME), {targetPath, EscapedName(name)});
}

// Whether the page headers of the dump are the directory's pages, one by one: as many, and each form of the
// size the directory gives its file (the header shows the form's bytes after its chunk header).
bool DumpMatchesDirectory(const StructureDump& dump, const std::vector<ComponentFile>& pages)
{
    std::vector<std::optional<std::uint32_t>> sizes = dump.PageFormSizes();
    if (sizes.size() != pages.size())
        return false;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i].size >= 0 && (!sizes[i] || std::uint64_t(*sizes[i]) + 8 != std::uint64_t(pages[i].size)))
            return false;
    }
    return true;
}

// Why the split must not run on a target whose directory names its files otherwise than the pages are looked
// up: djvmcvt writes each file under its save name.
std::optional<std::string> NameRefusal(
    const LanguageTable& language, const std::string& targetPath, const DocumentDirectory& directory)
{
    for (const ComponentFile& file : directory.files) {
        if (!IsPlainComponentName(file.id))
            return UnplainNameMessage(language, targetPath, file.id);
        if (!IsPlainComponentName(file.saveName))
            return UnplainNameMessage(language, targetPath, file.saveName);
        if (file.saveName != file.id)
            return FilledText(language.AddedText(texts::STRING_SPLIT_SAVE_NAME),
                {targetPath, EscapedName(file.id), EscapedName(file.saveName)});
    }
    return std::nullopt;
}

// Why the split target cannot be worked on: a directory that does not agree with the dump, a chunk ID that cannot
// name a chunk file.
std::optional<std::string> DumpRefusal(const LanguageTable& language, const std::string& targetPath,
    const DocumentDirectory& directory, const StructureDump& dump)
{
    if (directory.singlePage ? dump.PageCount() != 1 : !DumpMatchesDirectory(dump, directory.Pages()))
        return FilledText(language.AddedText(texts::STRING_SPLIT_DISAGREEMENT), {targetPath});
    for (const std::string& id : dump.ChunkIds()) {
        if (!IsPlainChunkId(id))
            return FilledText(language.AddedText(texts::STRING_SPLIT_CHUNK_ID), {targetPath, EscapedName(id)});
    }
    return std::nullopt;
}

// Why a work folder the insertion must have to itself cannot be used: the entries in it that it did not make.
std::optional<std::string> ForeignRefusal(const LanguageTable& language, const std::string& folder)
{
    const std::vector<std::string> foreign = ForeignEntries(folder);
    if (foreign.empty())
        return std::nullopt;
    std::string names;
    for (const std::string& name : foreign)
        names += (names.empty() ? "\"" : ", \"") + EscapedName(name) + "\"";
    return FilledText(language.AddedText(texts::STRING_FOLDER_NOT_OWN), {WithoutFinalSeparator(folder), names});
}

// The split folder of a preparation that fails after the split has begun is emptied again.
class SplitUndo {
public:
    explicit SplitUndo(std::string folder)
        : m_folder(std::move(folder))
    {
    }
    ~SplitUndo()
    {
        if (!m_kept)
            RemoveOwnFolder(m_folder);
    }
    SplitUndo(const SplitUndo&) = delete;
    SplitUndo& operator=(const SplitUndo&) = delete;
    void Keep() { m_kept = true; }

private:
    std::string m_folder;
    bool m_kept = false;
};

// The target's directory as DjVuLibre reads it (a file of the work folders afresh); the message when it cannot.
std::optional<DocumentDirectory> ReadDirectory(
    const std::string& path, const std::string& targetPath, const LanguageTable& language, UserPrompts& prompts)
{
    DirectoryReading directory = path == targetPath ? ReadDocumentDirectory(path) : ReadDocumentDirectoryAfresh(path);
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

// The names the split writes beside its index: the directory's ids and save names, and the target's file name,
// which names a single page.
std::vector<std::string> SplitNames(const std::string& targetPath, const DocumentDirectory& directory)
{
    std::vector<std::string> names {fs::path(targetPath).filename().string()};
    for (const ComponentFile& file : directory.files) {
        names.push_back(file.id);
        names.push_back(file.saveName);
    }
    return names;
}

// The page files of the split, named by its index's directory in page order; the message when they cannot be.
std::optional<std::vector<std::string>> SplitPageFiles(const DocumentDirectory& split, const std::string& targetPath,
    const StructureDump& dump, const LanguageTable& language, UserPrompts& prompts)
{
    std::vector<std::string> files;
    for (const ComponentFile& page : split.Pages()) {
        if (!IsPlainComponentName(page.saveName)) {
            prompts.ShowMessage(UnplainNameMessage(language, targetPath, page.saveName));
            return std::nullopt;
        }
        files.push_back(page.saveName);
    }
    if (files.size() != dump.PageCount()) {
        prompts.ShowMessage(FilledText(language.AddedText(texts::STRING_SPLIT_PAGE_COUNT),
            {targetPath, std::to_string(files.size()), std::to_string(dump.PageCount())}));
        return std::nullopt;
    }
    return files;
}

}  // namespace

std::optional<PreparedTarget> PrepareTarget(const AppPaths& paths, const LanguageTable& language, UserPrompts& prompts,
    const std::string& targetPath, const std::string& outputPath, OutputOwner outputOwner)
{
    const KeptTexts kept(language);
    std::error_code error;
    if (!IsDjVuFileName(targetPath))
        return Failed(prompts, WithAdvice(language, texts::STRING_WRONG_DJVU, texts::STRING_ADVICE_SOURCE));
    if (!fs::exists(targetPath, error))
        return Failed(
            prompts, FileNotFoundMessage(kept, targetPath) + "\n" + kept.Get(texts::STRING_CHOOSE_BOOK_AGAIN));
    if (!IsDjVuFileName(outputPath))
        return Failed(prompts, WithAdvice(language, texts::STRING_WRONG_OUTDJVU, texts::STRING_ADVICE_DEST));
    if (!fs::is_directory(paths.picsFolder, error))
        return Failed(prompts, WithAdvice(language, texts::STRING_WRONG_DJVUPICS, texts::STRING_ADVICE_CONVERT));
    std::optional<DocumentDirectory> directory = ReadDirectory(targetPath, targetPath, language, prompts);
    if (!directory)
        return std::nullopt;
    std::vector<std::string> targetFiles = TargetFiles(targetPath, *directory);
    if (std::optional<std::string> refusal = OutputRefusal(outputPath, targetFiles, language))
        return Failed(prompts, *refusal);
    if (outputOwner == OutputOwner::user)
        targetFiles.push_back(outputPath);
    if (std::optional<std::string> refusal = WorkFolderRefusal(paths, language, targetFiles))
        return Failed(prompts, *refusal);

    InsertionFolders folders(paths);
    for (const std::string& folder : {paths.splitFolder, folders.work}) {
        if (std::optional<std::string> refusal = ForeignRefusal(language, folder))
            return Failed(prompts, *refusal);
    }
    for (const std::string& folder : {paths.splitFolder, folders.work}) {
        if (!PrepareOwnFolder(folder))
            return Failed(prompts, NotEmptiedMessage(language, folder));
    }
    if (auto refusal
        = SplitRoomRefusal(paths, language, targetPath, targetFiles, directory->files.size(), directory->indirect))
        return Failed(prompts, *refusal);

    // An indirect target is worked on as a bundled copy; its own files are only read.
    std::string source = targetPath;
    if (directory->indirect) {
        source = folders.BundlePath();
        ToolCommand bundle(paths.ToolPath("djvmcvt"));
        bundle.Add("-b").AddBlank().AddPath(targetPath).AddPath(source);
        if (!RunDjVuTool(bundle, targetPath, kept, prompts))
            return std::nullopt;
        directory = ReadDirectory(source, targetPath, language, prompts);
        if (!directory)
            return std::nullopt;
    }

    if (std::optional<std::string> refusal = NameRefusal(language, targetPath, *directory))
        return Failed(prompts, *refusal);

    // The dump and the split, each a pass over the whole book, run at once; the split's messages wait for the
    // dump's, and the dump's refusals clear the split.
    std::string dumpPath = folders.DumpPath();
    ToolCommand dumper(paths.ToolPath("djvudumpm"));
    dumper.AddPath(source).AddPath(dumpPath);
    std::string indexPath = paths.splitFolder + IndexFileName(SplitNames(targetPath, *directory));
    ToolCommand splitter(paths.ToolPath("djvmcvt"));
    splitter.Add("-i").AddBlank().AddPath(source).AddPath(WithoutFinalSeparator(paths.splitFolder)).AddPath(indexPath);
    SplitUndo undo(paths.splitFolder);
    HeldMessages splitMessages;
    bool splitDone = false;
    bool dumped = false;
    {
        std::jthread splitting([&] { splitDone = RunDjVuTool(splitter, targetPath, kept, splitMessages); });
        dumped = RunDjVuTool(dumper, targetPath, kept, prompts);
    }
    if (!dumped)
        return std::nullopt;
    DumpReading reading = StructureDump::Read(dumpPath);
    if (reading.readError)
        return Failed(prompts, "Read error");
    if (!reading.dump)
        return Failed(prompts, FilledText(language.AddedText(texts::STRING_DUMP_NOT_WRITTEN), {dumpPath, targetPath}));
    StructureDump& dump = *reading.dump;
    if (std::optional<std::string> refusal = DumpRefusal(language, targetPath, *directory, dump))
        return Failed(prompts, *refusal);
    if (!splitDone) {
        splitMessages.ShowWith(prompts);
        return std::nullopt;
    }

    std::optional<DocumentDirectory> split = ReadDirectory(indexPath, targetPath, language, prompts);
    if (!split)
        return std::nullopt;
    std::optional<std::vector<std::string>> pageFiles = SplitPageFiles(*split, targetPath, dump, language, prompts);
    if (!pageFiles)
        return std::nullopt;
    dump.NamePages(std::move(*pageFiles));

    WalkResult<int> pages = CountPages(source);
    if (!pages.ok())
        return Failed(prompts, WalkErrorText(pages.error, language));
    undo.Keep();
    return PreparedTarget {std::move(dump), pages.value, {indexPath}, FindSplitThumbnails(*split, paths.splitFolder)};
}

}  // namespace quillory
