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

enum class EntryOutcome { rebuilt, stopped, failed };

// Rebuilds the page that the entry's "#" cell names in splitFolder, with the entry's pic as its background:
// extracts the pic's BG44 and the page's chunks, gives a page without a mask the pic's resolution and size,
// checks the sizes, runs djvumake and puts the page's INFO gamma and flags back. A stop or a failure has
// shown its message.
EntryOutcome RebuildPage(const RebuildContext& context, const FileEntry& entry, const std::string& numberText);

}  // namespace quillory
