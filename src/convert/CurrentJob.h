#pragma once

#include "app/AppPaths.h"
#include "convert/ConversionSettings.h"
#include "convert/EncodePic.h"
#include "filelist/FileList.h"
#include "filelist/NamingRules.h"
#include "i18n/KeptTexts.h"
#include "i18n/LanguageTable.h"
#include "platform/Shell.h"
#include "platform/UserPrompts.h"

#include <string>

namespace quillory {

// What Current's worker works on: copies taken on the interface thread when Current starts, and the ports that
// show its messages and its page.
struct CurrentJob {
    AppPaths paths;
    LanguageTable language;
    KeptTexts kept;
    FileEntry entry;  // the current one
    int row = 0;  // its place in the list
    std::string numberText;  // its row's "#" cell
    std::string bookPath;  // the Source field
    ConversionSettings settings;
    NamingSettings naming;
    EncodeRequest request;  // with the values the parameter controls show, fitted to its page, not aligned
    UserPrompts& prompts;
    Shell& shell;
};

}  // namespace quillory
