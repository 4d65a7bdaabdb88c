#pragma once

#include "platform/Controls.h"

namespace quillory {

// Controls usable from a worker: every call runs on the interface thread (at once when made there), and a
// worker waits for it, so its calls keep their order among themselves and with the worker's message boxes.
class InterfaceThreadControls : public Controls {
public:
    explicit InterfaceThreadControls(Controls& controls)
        : m_controls(controls)
    {
    }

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

private:
    Controls& m_controls;
};

}  // namespace quillory
