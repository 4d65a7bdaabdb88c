/*
 * Stands in for the progress display in tests, which read its public fields afterwards. A setter
 * keeps the newest value in its field and hands it on to Record, which adds a line to the shared
 * call list under the mutex.
 */
#pragma once

#include "platform/ProgressView.h"

#include <mutex>
#include <string>
#include <vector>

namespace quillory::testing {

// Records the current state of each widget and the order of every call ("bar 3", "status ...").
class FakeProgressView : public ProgressView {
public:
    void SetRange(int total) override { Record(range = total, "range "); }
    void SetBarPosition(int position) override { Record(bar = position, "bar "); }
    void SetPagesText(const std::string& text) override { Record(pages = text, "pages "); }
    void SetStatusText(const std::string& text) override { Record(status = text, "status "); }
    void SetButtonText(const std::string& text) override { Record(button = text, "button "); }
    void SetCaption(const std::string& text) override { Record(caption = text, "caption "); }
    void AddWarning(const std::string& line) override
    {
        // One lock for both lists, so a warning gets the same order in each.
        std::lock_guard lock(m_mutex);
        warnings.push_back(line);
        calls.push_back("warning " + line);
    }
    void Close() override
    {
        std::lock_guard lock(m_mutex);
        ++closes;
        calls.push_back("close");
    }

    // -1 tells a range or position that was not set from a real 0.
    int range = -1, bar = -1, closes = 0;
    std::string pages, status, button, caption;
    std::vector<std::string> calls;
    std::vector<std::string> warnings;  // the list's lines, in order

private:
    // The callers pass an assignment, whose value is the field just stored. Numbers and texts have
    // an overload each.
    void Record(int value, const char* what)
    {
        std::lock_guard lock(m_mutex);
        calls.push_back(what + std::to_string(value));
    }
    void Record(const std::string& value, const char* what)
    {
        std::lock_guard lock(m_mutex);
        calls.push_back(what + value);
    }
    std::mutex m_mutex;
};

}  // namespace quillory::testing
