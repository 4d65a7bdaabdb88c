/*
 * Keeps each control's state in one map guarded by a mutex. Setters go through Update, which
 * creates a missing entry with the initial state and changes it under the lock; getters take a
 * copy through StateOf and pick one field from it. The lock covers single calls only, so a read
 * followed by a write is not atomic.
 */
#include "platform/MemoryControls.h"

namespace quillory {

void MemoryControls::Enable(int id, bool enabled)
{
    Update(id, [&](State& state) { state.enabled = enabled; });
}

bool MemoryControls::IsEnabled(int id) const
{
    return StateOf(id).enabled;
}

void MemoryControls::SetCheck(int id, bool checked)
{
    Update(id, [&](State& state) { state.checked = checked; });
}

bool MemoryControls::IsChecked(int id) const
{
    return StateOf(id).checked;
}

void MemoryControls::SetText(int id, const std::string& text)
{
    Update(id, [&](State& state) { state.text = text; });
}

std::string MemoryControls::GetText(int id) const
{
    return StateOf(id).text;
}

void MemoryControls::SetMnemonic(int id, const std::string& letter)
{
    Update(id, [&](State& state) { state.mnemonic = letter; });
}

std::string MemoryControls::GetMnemonic(int id) const
{
    return StateOf(id).mnemonic;
}

void MemoryControls::SetComboItems(int id, const std::vector<std::string>& items)
{
    // Only the list is replaced; the selection keeps its index.
    Update(id, [&](State& state) { state.items = items; });
}

std::vector<std::string> MemoryControls::GetComboItems(int id) const
{
    return StateOf(id).items;
}

void MemoryControls::SetComboSelection(int id, int index)
{
    Update(id, [&](State& state) { state.selection = index; });
}

int MemoryControls::GetComboSelection(int id) const
{
    return StateOf(id).selection;
}

void MemoryControls::SetSliderRange(int id, int low, int high)
{
    // Both ends change under one lock, so no reader sees half a range; the position is not clamped
    // to it.
    Update(id, [&](State& state) {
        state.low = low;
        state.high = high;
    });
}

void MemoryControls::SetSliderPosition(int id, int position)
{
    Update(id, [&](State& state) { state.position = position; });
}

int MemoryControls::GetSliderPosition(int id) const
{
    return StateOf(id).position;
}

void MemoryControls::Redraw(int id)
{
    // Counting also creates the entry, so a redraw alone makes WasTouched true.
    Update(id, [](State& state) { ++state.redraws; });
}

MemoryControls::State MemoryControls::StateOf(int id) const
{
    std::lock_guard lock(m_mutex);
    auto found = m_controls.find(id);
    // Looks up with find, since operator[] would insert an entry and make a mere read count as a
    // touch.
    return found == m_controls.end() ? State {} : found->second;
}

bool MemoryControls::WasTouched(int id) const
{
    std::lock_guard lock(m_mutex);
    return m_controls.count(id) != 0;
}

}  // namespace quillory
