#pragma once

#include "platform/Controls.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillory {

// Controls without widgets: each id's state is kept in memory, so that a front end without a window (or a
// test) can read back what the handlers set. Every control starts enabled, unchecked and empty. Safe to use
// from the worker and the interface thread at once.
class MemoryControls : public Controls {
public:
    struct State {
        bool enabled = true;
        bool checked = false;
        std::string text;
        std::string mnemonic;
        std::vector<std::string> items;
        int selection = -1;
        int low = 0;
        int high = 0;
        int position = 0;
        int redraws = 0;
    };

    void Enable(int id, bool enabled) override;
    bool IsEnabled(int id) const override;
    void SetCheck(int id, bool checked) override;
    bool IsChecked(int id) const override;
    void SetText(int id, const std::string& text) override;
    std::string GetText(int id) const override;
    void SetMnemonic(int id, const std::string& letter) override;
    std::string GetMnemonic(int id) const override;
    void SetComboItems(int id, const std::vector<std::string>& items) override;
    std::vector<std::string> GetComboItems(int id) const override;
    void SetComboSelection(int id, int index) override;
    int GetComboSelection(int id) const override;
    void SetSliderRange(int id, int low, int high) override;
    void SetSliderPosition(int id, int position) override;
    int GetSliderPosition(int id) const override;
    void Redraw(int id) override;

    // The state of a control; the initial state for one that nothing has touched.
    State StateOf(int id) const;
    // True when something has set or redrawn the control.
    bool WasTouched(int id) const;

private:
    template <class Change> void Update(int id, Change change)
    {
        std::lock_guard lock(m_mutex);
        change(m_controls[id]);
    }

    mutable std::mutex m_mutex;
    std::map<int, State> m_controls;
};

}  // namespace quillory
