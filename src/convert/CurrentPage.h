#pragma once

#include "convert/CurrentJob.h"

#include <optional>
#include <string>

namespace quillory {

// The page of the job's book that Current's pic is for, as Insert in DjVu will make it: the book prepared as for an
// insertion, the entry's page rebuilt with the pic as its background (the insertion's own checks and rebuild),
// and that one page bundled with what it includes into the work folder's current.djvu. Its path; nothing when a
// step failed or the entry cannot go into the book, after the message has been shown.
std::optional<std::string> MakeCurrentPage(const CurrentJob& job);

}  // namespace quillory
