/*
 * Passes each call of the Controls port on to the wrapped `m_controls`, with the call itself made
 * on the interface thread. Writes go through OnInterfaceThread; reads go through
 * AnswerOnInterfaceThread, which hands the lambda's result back to the caller. Nothing is cached
 * here, so a read gives what the wrapped controls hold at the moment the lambda runs. The wrapped
 * object is held by reference and has to outlive this one.
 */
#include "ui/InterfaceThreadControls.h"

#include "ui/InterfaceThread.h"

namespace quillory {

void InterfaceThreadControls::Enable(int id, bool enabled)
{
    // The lambda captures the parameters by reference, as in the methods below. That is sound only
    // because the caller waits until it has run: a call queued without waiting would read
    // variables whose stack frame is gone.
    OnInterfaceThread([&] { m_controls.Enable(id, enabled); });
}

bool InterfaceThreadControls::IsEnabled(int id) const
{
    return AnswerOnInterfaceThread([&] { return m_controls.IsEnabled(id); });
}

void InterfaceThreadControls::SetCheck(int id, bool checked)
{
    OnInterfaceThread([&] { m_controls.SetCheck(id, checked); });
}

bool InterfaceThreadControls::IsChecked(int id) const
{
    return AnswerOnInterfaceThread([&] { return m_controls.IsChecked(id); });
}

void InterfaceThreadControls::SetText(int id, const std::string& text)
{
    OnInterfaceThread([&] { m_controls.SetText(id, text); });
}

std::string InterfaceThreadControls::GetText(int id) const
{
    return AnswerOnInterfaceThread([&] { return m_controls.GetText(id); });
}

void InterfaceThreadControls::SetMnemonic(int id, const std::string& letter)
{
    OnInterfaceThread([&] { m_controls.SetMnemonic(id, letter); });
}

std::string InterfaceThreadControls::GetMnemonic(int id) const
{
    return AnswerOnInterfaceThread([&] { return m_controls.GetMnemonic(id); });
}

void InterfaceThreadControls::SetComboItems(int id, const std::vector<std::string>& items)
{
    OnInterfaceThread([&] { m_controls.SetComboItems(id, items); });
}

std::vector<std::string> InterfaceThreadControls::GetComboItems(int id) const
{
    // The list comes back by value, so a worker can go on reading it while the interface thread
    // changes the combo box.
    return AnswerOnInterfaceThread([&] { return m_controls.GetComboItems(id); });
}

void InterfaceThreadControls::SetComboSelection(int id, int index)
{
    OnInterfaceThread([&] { m_controls.SetComboSelection(id, index); });
}

int InterfaceThreadControls::GetComboSelection(int id) const
{
    return AnswerOnInterfaceThread([&] { return m_controls.GetComboSelection(id); });
}

void InterfaceThreadControls::SetSliderRange(int id, int low, int high)
{
    OnInterfaceThread([&] { m_controls.SetSliderRange(id, low, high); });
}

void InterfaceThreadControls::SetSliderPosition(int id, int position)
{
    OnInterfaceThread([&] { m_controls.SetSliderPosition(id, position); });
}

int InterfaceThreadControls::GetSliderPosition(int id) const
{
    return AnswerOnInterfaceThread([&] { return m_controls.GetSliderPosition(id); });
}

void InterfaceThreadControls::Redraw(int id)
{
    OnInterfaceThread([&] { m_controls.Redraw(id); });
}

}  // namespace quillory
