#pragma once

#include <string>

namespace quillory {

// The widgets of the progress dialog. Called from the worker thread as well as the interface thread;
// an implementation hands the calls to its interface thread in call order.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void SetRange(int total) = 0;
    virtual void SetBarPosition(int position) = 0;
    virtual void SetPagesText(const std::string& text) = 0;
    virtual void SetStatusText(const std::string& text) = 0;
    virtual void SetButtonText(const std::string& text) = 0;
    virtual void SetCaption(const std::string& text) = 0;
    // Adds a line to the run's list of warnings, below the rest (the first line shows the list).
    virtual void AddWarning(const std::string& line) = 0;
    virtual void Close() = 0;
};

}  // namespace quillory
