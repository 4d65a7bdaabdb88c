#pragma once

#include "cli/CliCommand.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillory::cli {

inline constexpr std::size_t kHelpWidth = 80;

// `text` as lines of at most `width` columns, broken at blanks: the first line starts at `firstColumn` (the
// caller has written what stands before it), the others are indented to `indent`. A word longer than a line
// stands alone on its line.
std::string Wrapped(std::string_view text, std::size_t firstColumn, std::size_t indent, std::size_t width = kHelpWidth);

// Help sections, each line a heading (ending in ':'), a paragraph, or "LABEL\tTEXT" (a row of a table whose
// rows follow each other): paragraphs are indented by two blanks, rows get one text column.
std::string SectionsText(std::string_view sections);

// The help of `quillory-cli COMMAND --help`: usage, summary, options, the command's details, the naming
// rule of the inputs for a command that takes INPUTs, where the files go, the exit statuses and the examples.
std::string CommandHelp(const CliCommand& command);
// The help of `quillory-cli --help`.
std::string ProgramHelp(const std::vector<CliCommand>& commands);

}  // namespace quillory::cli
