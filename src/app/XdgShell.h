#pragma once

#include "platform/Shell.h"

namespace quillory {

// The shell of a freedesktop desktop. A document is opened only when `xdg-mime query default` names an
// application for its type whose desktop file exists in an applications folder; then `xdg-open` starts,
// detached and not waited for. Help pages go to `xdg-open` directly.
class XdgShell : public Shell {
public:
    bool OpenDocument(const std::string& path) override;
    bool OpenHelpPage(const std::string& path) override;
};

}  // namespace quillory
