#pragma once

#include "platform/Shell.h"

namespace quillory {

// The shell of a freedesktop desktop. A document is opened only when `xdg-mime query default` names an
// application for its type whose desktop file exists in an applications folder; then `xdg-open` starts,
// detached and not waited for. A help page goes to `xdg-open` only when it has a browser to hand it to.
class XdgShell : public Shell {
public:
    bool OpenDocument(const std::string& path) override;
    bool OpenHelpPage(const std::string& path) override;
};

}  // namespace quillory
