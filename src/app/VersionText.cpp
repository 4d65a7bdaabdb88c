/*
 * Joins the given program name, the QUILLORY_VERSION macro, which must be a string literal, and
 * the fixed licence lines into one text.
 */
#include "app/VersionText.h"

namespace quillory {

std::string VersionText(std::string_view program)
{
    return std::string(program)
        + " (Quillory) " QUILLORY_VERSION "\n"
          "Copyright (C) 2026 The Quillory developers.\n"
          "License GPL-2.0-or-later: GNU GPL version 2 or later.\n"
          "This is free software: you are free to change and redistribute it.\n"
          "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace quillory
