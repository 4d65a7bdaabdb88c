#pragma once

#include <string>
#include <vector>

namespace quillory {

// The controls of the main window and the options dialog, addressed by their control ids.
// A control the implementation does not know is ignored on writes and reads as empty/0.
class Controls {
public:
    virtual ~Controls() = default;

    virtual void Enable(int id, bool enabled) = 0;
    virtual bool IsEnabled(int id) const = 0;

    virtual void SetCheck(int id, bool checked) = 0;
    virtual bool IsChecked(int id) const = 0;

    // Caption of a button, label or group; contents of an edit field; title of a dialog (its id).
    virtual void SetText(int id, const std::string& text) = 0;
    virtual std::string GetText(int id) const = 0;

    // The access key of a button, check box or radio button: one character (UTF-8), shown underlined where it
    // first stands in the caption, whatever the caption of now or later; empty for none. The caption's text
    // (GetText) stays as set.
    virtual void SetMnemonic(int id, const std::string& letter) = 0;
    virtual std::string GetMnemonic(int id) const = 0;

    virtual void SetComboItems(int id, const std::vector<std::string>& items) = 0;
    virtual std::vector<std::string> GetComboItems(int id) const = 0;
    virtual void SetComboSelection(int id, int index) = 0;
    virtual int GetComboSelection(int id) const = 0;  // -1 when nothing is selected

    virtual void SetSliderRange(int id, int low, int high) = 0;
    virtual void SetSliderPosition(int id, int position) = 0;
    virtual int GetSliderPosition(int id) const = 0;

    virtual void Redraw(int id) = 0;
};

}  // namespace quillory
