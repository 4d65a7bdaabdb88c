#pragma once

#include "app/AppPaths.h"
#include "djvu/StructureDump.h"
#include "filelist/FileList.h"
#include "filelist/NamingRules.h"
#include "i18n/KeptTexts.h"
#include "platform/UserPrompts.h"

#include <string>

namespace quillory {

// What every page of one insertion run is rebuilt with.
struct RebuildContext {
    const AppPaths& paths;
    const KeptTexts& kept;
    const NamingSettings& naming;
    UserPrompts& prompts;
    const StructureDump& dump;
    std::string targetPath;
    int pageCount = 0;
};

// One entry of the list: its place in the list (from 0), its file and its "#" cell.
struct RebuildEntry {
    int index = 0;
    const FileEntry& file;
    std::string numberText;
};

enum class EntryOutcome { rebuilt, stopped, failed };

// Rebuilds the page that the entry's "#" cell names in splitFolder, with the entry's pic as its background:
// extracts the pic's BG44 and the page's chunks into a chunk folder of the entry's own, gives a page without
// a mask the pic's resolution and size, checks the sizes, runs djvumake, puts the page's INFO gamma and flags
// back and checks that DjVuLibre can show the page. A page that holds a chunk ID twice is not rebuilt (a
// stop). A stop or a failure has shown its message.
EntryOutcome RebuildPage(const RebuildContext& context, const RebuildEntry& entry);

}  // namespace quillory
