#pragma once

#include "djvu/BookLayout.h"
#include "djvu/BzzTool.h"

#include <cstddef>
#include <map>
#include <string>

namespace quillory {

// Writes the book of that layout as one bundled file at `outputPath` (any bytes; created or truncated): "AT&T"
// FORM:DJVM, a DIRM whose versions, flags, ids, save names and titles are the layout's byte for byte and whose
// offsets and sizes are the new ones (the table encoded with `bzz`), the other top-level chunks (NAVM) as they
// were, then every component: the FORM chunk given in `replaced` for its place in the directory, else its
// bytes copied from where the layout says, a block at a time. The reason in English when it could not; the
// file may then be partly written, and is the caller's to remove.
std::string WriteBundledBook(const BookLayout& layout, const std::map<std::size_t, std::string>& replaced,
    BzzTool& bzz, const std::string& outputPath);

}  // namespace quillory
