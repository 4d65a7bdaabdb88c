/*
 * Carries out the Controls port on Qt widgets: an id is looked up through Widget(), and the
 * widget's class then decides which Qt call applies. When no widget of a fitting kind is found,
 * the typed setters do nothing and the getters give false, an empty value, -1 or 0. Access keys
 * are remembered in `m_mnemonics`, apart from the captions, so that SetText can put the letter
 * into a new caption and SetMnemonic can put a new letter into the present one. Callers therefore
 * see plain captions, without Qt's '&' marks.
 */
#include "ui/QtControls.h"

#include "ui/Mnemonic.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>

namespace quillory {

namespace {

QString Utf8(const std::string& text)
{
    return QString::fromStdString(text);
}

}  // namespace

QtControls::QtControls(QWidget& window, int windowId, BuiltForm form)
    : m_window(&window)
    , m_windowId(windowId)
    , m_form(std::move(form))
{
}

QWidget* QtControls::Widget(int id) const
{
    return id == m_windowId ? m_window.data() : m_form.Widget(id);
}

void QtControls::Enable(int id, bool enabled)
{
    if (QWidget* widget = Widget(id))
        widget->setEnabled(enabled);
}

bool QtControls::IsEnabled(int id) const
{
    QWidget* widget = Widget(id);
    return widget != nullptr && widget->isEnabled();
}

void QtControls::SetCheck(int id, bool checked)
{
    auto* button = As<QAbstractButton>(id);
    if (button == nullptr)
        return;
    QSignalBlocker quiet(button);
    // A radio button of a group can be unchecked on its own here, as a check mark is set by its own call.
    bool exclusive = button->autoExclusive();
    // Qt refuses to uncheck the checked button of an auto-exclusive group, so exclusivity is off
    // while unchecking and put back afterwards. While checking it stays on, and Qt unchecks the
    // neighbour itself.
    button->setAutoExclusive(exclusive && checked);
    button->setChecked(checked);
    button->setAutoExclusive(exclusive);
}

bool QtControls::IsChecked(int id) const
{
    auto* button = As<QAbstractButton>(id);
    return button != nullptr && button->isChecked();
}

void QtControls::SetText(int id, const std::string& text)
{
    QWidget* widget = Widget(id);
    QString caption = Utf8(text);
    if (widget == m_window.data())
        widget->setWindowTitle(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(CaptionWithMnemonic(caption, Utf8(GetMnemonic(id))));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        // setText on an edit field emits textChanged, which would look like typing. The early
        // return leaves out the placing and naming below, because this text is the field's content
        // and not a caption.
        QSignalBlocker quiet(edit);
        edit->setText(caption);
        return;
    } else
        return;
    // Reached for the window title, buttons, group boxes and labels. The control is placed again
    // for its new caption.
    PlaceControl(m_form, id);
    // Gets the plain caption, not the button text with its '&' marks.
    NameForScreenReaders(m_form, id, caption);
}

std::string QtControls::GetText(int id) const
{
    QWidget* widget = Widget(id);
    if (widget == nullptr)
        return {};
    if (widget == m_window.data())
        return widget->windowTitle().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return CaptionWithoutMnemonic(button->text()).toStdString();
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group->title().toStdString();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text().toStdString();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text().toStdString();
    return {};
}

void QtControls::SetMnemonic(int id, const std::string& letter)
{
    auto* button = As<QAbstractButton>(id);
    if (button == nullptr)
        return;
    // The old mark has to come out first, or its '&' would be doubled as if it belonged to the
    // caption. "&Open" with the new letter "p" goes through "Open" to "O&pen".
    const QString caption = CaptionWithoutMnemonic(button->text());
    m_mnemonics[id] = letter;
    button->setText(CaptionWithMnemonic(caption, Utf8(letter)));
}

std::string QtControls::GetMnemonic(int id) const
{
    auto found = m_mnemonics.find(id);
    return found == m_mnemonics.end() ? std::string() : found->second;
}

void QtControls::SetComboItems(int id, const std::vector<std::string>& items)
{
    auto* combo = As<QComboBox>(id);
    if (combo == nullptr)
        return;
    QSignalBlocker quiet(combo);
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(Utf8(item));
    // Qt can make the first item added to an empty combo box the current one; this leaves nothing
    // selected until SetComboSelection is called.
    combo->setCurrentIndex(-1);
}

std::vector<std::string> QtControls::GetComboItems(int id) const
{
    std::vector<std::string> items;
    if (auto* combo = As<QComboBox>(id))
        for (int i = 0; i < combo->count(); ++i)
            items.push_back(combo->itemText(i).toStdString());
    return items;
}

void QtControls::SetComboSelection(int id, int index)
{
    auto* combo = As<QComboBox>(id);
    if (combo == nullptr)
        return;
    QSignalBlocker quiet(combo);
    // An index outside the list clears the selection: with three items, 2 selects the last and 3
    // gives -1.
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

int QtControls::GetComboSelection(int id) const
{
    auto* combo = As<QComboBox>(id);
    return combo == nullptr ? -1 : combo->currentIndex();
}

void QtControls::SetSliderRange(int id, int low, int high)
{
    if (auto* slider = As<QAbstractSlider>(id)) {
        // A narrower range can move the slider's value, which would emit valueChanged as well as
        // rangeChanged.
        QSignalBlocker quiet(slider);
        slider->setRange(low, high);
    } else if (auto* bar = As<QProgressBar>(id))
        bar->setRange(low, high);
}

void QtControls::SetSliderPosition(int id, int position)
{
    // The two kinds treat a value outside the range differently: QProgressBar ignores it and keeps
    // the old value, hence the clamp for the bar. With a range of 0 to 100, a position of 120
    // shows 100.
    if (auto* slider = As<QAbstractSlider>(id)) {
        QSignalBlocker quiet(slider);
        slider->setValue(position);  // a position outside the range stops at the nearer end
    } else if (auto* bar = As<QProgressBar>(id))
        bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

int QtControls::GetSliderPosition(int id) const
{
    if (auto* slider = As<QAbstractSlider>(id))
        return slider->value();
    if (auto* bar = As<QProgressBar>(id))
        return bar->value();
    return 0;
}

void QtControls::Redraw(int id)
{
    // update() only schedules a repaint for the event loop, so several calls in a row can end in
    // one repaint.
    if (QWidget* widget = Widget(id))
        widget->update();
}

}  // namespace quillory
