/*
 * Handles FILE=PAGE operands in two steps: SplitGivenPages parses them before the input list
 * exists, and SetGivenPages later finds each file's row in that list and writes the page there.
 */
#include "cli/GivenPages.h"

#include "settings/NumberRule.h"

#include <climits>
#include <filesystem>

namespace quillory::cli {

namespace fs = std::filesystem;

std::optional<PagedInputs> SplitGivenPages(const CliCommand& command, const std::vector<std::string>& operands)
{
    PagedInputs split;
    for (const std::string& operand : operands) {
        std::error_code error;
        const auto equals = operand.rfind('=');
        // The whole operand is tried first, so an existing file named a=1.tif is not split.
        // Otherwise the last '=' counts: a=b.jpg=12 gives the file a=b.jpg and the page 12.
        if (equals == std::string::npos || fs::exists(operand, error)) {
            split.inputs.push_back(operand);
            continue;
        }
        std::string input = operand.substr(0, equals);
        std::string page = operand.substr(equals + 1);
        if (!WholeNumber(page, 0, INT_MAX)) {
            UsageError(command, "\"" + page + "\" in \"" + operand + "\" is not a page number");
            return std::nullopt;
        }
        if (fs::is_directory(input, error)) {
            UsageError(command, "a page number belongs to a file, not to the folder \"" + input + "\"");
            return std::nullopt;
        }
        split.pages.push_back({fs::absolute(input, error).string(), page});
        split.inputs.push_back(std::move(input));
    }
    return split;
}

bool SetGivenPages(
    const CliCommand& command, const std::vector<GivenPage>& pages, const FileList& files, FileListView& rows)
{
    std::vector<bool> given(static_cast<std::size_t>(files.Count()), false);
    for (const GivenPage& page : pages) {
        int row = 0;
        // Rows already given a page are passed over: p.jpg=1 p.jpg=2 fills two rows when the list
        // holds the file twice, and ends in the usage error when it holds it once.
        while (row < files.Count() && (given[static_cast<std::size_t>(row)] || files.At(row).path != page.path))
            ++row;
        if (row == files.Count()) {
            UsageError(command, "\"" + page.path + "\" is not an input that the naming rule accepts");
            return false;
        }
        given[static_cast<std::size_t>(row)] = true;
        rows.SetNumberText(row, page.page);
    }
    return true;
}

}  // namespace quillory::cli
