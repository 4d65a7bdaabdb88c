#pragma once

#include "cli/CliCommand.h"
#include "filelist/FileList.h"
#include "platform/FileListView.h"

#include <optional>
#include <string>
#include <vector>

namespace quillory::cli {

// An input file whose page is given on the command line, as FILE=PAGE.
struct GivenPage {
    std::string path;  // absolute, as the input list holds it
    std::string page;
};

// A command's INPUT operands, and the pages given to some of them.
struct PagedInputs {
    std::vector<std::string> inputs;  // without their "=PAGE"
    std::vector<GivenPage> pages;
};

// Splits each FILE=PAGE operand at its last '='; an operand that names an existing file or folder is taken whole.
// A PAGE that is not a whole number, or a page given to a folder, is a usage error of `command`: nothing after it
// has been reported.
std::optional<PagedInputs> SplitGivenPages(const CliCommand& command, const std::vector<std::string>& operands);

// Writes the given pages into the "#" cells, as typing them into the window's list does: each into the first row
// of its file not yet given one. False after a usage error of `command` for a file that is not in the list.
bool SetGivenPages(
    const CliCommand& command, const std::vector<GivenPage>& pages, const FileList& files, FileListView& rows);

}  // namespace quillory::cli
