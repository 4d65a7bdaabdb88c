#pragma once

#include "app/AppPaths.h"
#include "djvu/ComponentNames.h"
#include "djvu/StructureDump.h"
#include "filelist/FileList.h"
#include "filelist/NamingRules.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <string>
#include <variant>

namespace quillory {

// What every page of one insertion run is rebuilt with.
struct RebuildContext {
    const AppPaths& paths;
    const KeptTexts& kept;
    const NamingSettings& naming;
    UserPrompts& prompts;
    const StructureDump& dump;
    const FolderFiles& splitFiles;  // the files of splitFolder after the split
    std::string targetPath;
    int pageCount = 0;
};

// One entry of the list: its place in the list (from 0), its file and its "#" cell.
struct RebuildEntry {
    int index = 0;
    const FileEntry& file;
    std::string numberText;
};

// An entry that passed CheckEntry, with what its page's rebuild needs.
struct CheckedEntry {
    int index = 0;  // its place in the list, from 0
    int pageNumber = 0;
    std::string picPath;
    std::string pagePath;  // the page's file in splitFolder
    PageBlock block;
};

enum class EntryOutcome { rebuilt, stopped, failed };

// Why an entry's page cannot be rebuilt: stopped or failed, and the message that says so.
struct EntryRefusal {
    EntryOutcome outcome = EntryOutcome::failed;
    std::string message;
};

// Checks an entry without writing any file and without showing anything: its pic exists and can be measured,
// its "#" cell names a page of the target that the dump describes, the page holds no chunk ID twice and has
// one file in splitFolder, and the pic is the page reduced by a factor from 1 to 12.
std::variant<CheckedEntry, EntryRefusal> CheckEntry(const RebuildContext& context, const RebuildEntry& entry);

// Rebuilds the checked entry's page in splitFolder with its pic as the background: extracts the pic's BG44
// and the page's chunks into a chunk folder of the entry's own, gives a page without a mask the pic's
// resolution and size, runs djvumake and puts the page's INFO gamma and flags back (CheckRebuiltPages then
// checks that it shows). Writes the page file, the pic (its resolution) and the chunk folder only, so
// rebuilds of other pages and pics may run at the same time, each with prompts of its own. False when it
// failed; the failure has been shown.
bool RebuildPage(const RebuildContext& context, const CheckedEntry& entry);

}  // namespace quillory
