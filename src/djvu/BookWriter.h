#pragma once

#include "djvu/BookLayout.h"
#include "djvu/BzzTool.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace quillory {

// A component's bytes made anew (its FORM chunk), or the reason in English why they could not be.
struct MadeComponent {
    std::string bytes;
    std::string error;
};

// The components written anew, by place in the directory: each one's size, known before any is written (the
// directory comes first), and their maker, called once a component as the writer comes to it, so that only one
// is held at a time. The bytes made must be of the size given.
struct NewComponents {
    std::map<std::size_t, std::uint64_t> sizes;
    std::function<MadeComponent(std::size_t place)> make;
};

// Writes the book of that layout as one bundled file at `outputPath` (any bytes; created or truncated): "AT&T"
// FORM:DJVM, a DIRM whose version, flags, ids, save names and titles are the layout's byte for byte and whose
// offsets and sizes are the new ones (the table encoded with `bzz`), the other top-level chunks (NAVM) as they
// were, then every component: made anew for the places of `fresh`, else its bytes copied from where the layout
// says, a block at a time. The reason in English when it could not; the file may then be partly written, and is
// the caller's to remove.
std::string WriteBundledBook(
    const BookLayout& layout, const NewComponents& fresh, BzzTool& bzz, const std::string& outputPath);

}  // namespace quillory
