/*
 * Stands in for real controls in tests: what code under test sets through the interface is kept
 * per id and can be read back through the getters or from the public map. Each interface method
 * takes the mutex for its whole body. Writers create the entry for an id they have not met, while
 * readers go through a lookup that leaves the map unchanged.
 */
#pragma once

#include "platform/Controls.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillory::testing {

// Controls as a map id -> state. Every control starts enabled, unchecked, empty.
class FakeControls : public Controls {
public:
    struct State {
        bool enabled = true;
        bool checked = false;
        std::string text;
        std::vector<std::string> items;
        // -1 stands for no selection. SetComboItems leaves this value alone, so replacing the
        // items does not reset it.
        int selection = -1;
        // The position is stored as given and is not clamped to low and high.
        int low = 0, high = 0, position = 0;
        int redraws = 0;
    };

    void Enable(int id, bool enabled) override
    {
        Lock l(m_mutex);
        // Indexing inserts a default State for a new id, so an entry in the map shows that some
        // setter or Redraw has named that control.
        controls[id].enabled = enabled;
    }
    bool IsEnabled(int id) const override
    {
        Lock l(m_mutex);
        return Get(id).enabled;
    }
    void SetCheck(int id, bool checked) override
    {
        Lock l(m_mutex);
        controls[id].checked = checked;
    }
    bool IsChecked(int id) const override
    {
        Lock l(m_mutex);
        return Get(id).checked;
    }
    void SetText(int id, const std::string& text) override
    {
        Lock l(m_mutex);
        controls[id].text = text;
    }
    std::string GetText(int id) const override
    {
        Lock l(m_mutex);
        return Get(id).text;
    }
    void SetComboItems(int id, const std::vector<std::string>& items) override
    {
        Lock l(m_mutex);
        controls[id].items = items;
    }
    std::vector<std::string> GetComboItems(int id) const override
    {
        Lock l(m_mutex);
        return Get(id).items;
    }
    void SetComboSelection(int id, int index) override
    {
        Lock l(m_mutex);
        controls[id].selection = index;
    }
    int GetComboSelection(int id) const override
    {
        Lock l(m_mutex);
        return Get(id).selection;
    }
    void SetSliderRange(int id, int low, int high) override
    {
        Lock l(m_mutex);
        controls[id].low = low;
        controls[id].high = high;
    }
    void SetSliderPosition(int id, int position) override
    {
        Lock l(m_mutex);
        controls[id].position = position;
    }
    int GetSliderPosition(int id) const override
    {
        Lock l(m_mutex);
        return Get(id).position;
    }
    void Redraw(int id) override
    {
        Lock l(m_mutex);
        ++controls[id].redraws;
    }

    std::map<int, State> controls;

private:
    using Lock = std::lock_guard<std::mutex>;
    // Expects the caller to hold the mutex; locking here again would deadlock, as std::mutex is
    // not recursive. Returns a copy, and an unknown id gives a default State without being added.
    State Get(int id) const
    {
        auto found = controls.find(id);
        return found == controls.end() ? State {} : found->second;
    }
    // Mutable because the const getters lock it too.
    mutable std::mutex m_mutex;
};

}  // namespace quillory::testing
