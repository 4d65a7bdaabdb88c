#pragma once

#include "progress/ProgressProtocol.h"

#include <functional>

namespace quillory {

// Shows the progress dialog for one run: starts `work` on a worker thread, which may use the protocol
// only after the dialog's initialisation, and returns when the dialog has closed.
class ProgressRunner {
public:
    virtual ~ProgressRunner() = default;
    virtual void Run(const ProgressSetup& setup, std::function<void(ProgressWorkerSide&)> work) = 0;
};

}  // namespace quillory
