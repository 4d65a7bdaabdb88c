#pragma once

#include <QGroupBox>

namespace quillory {

// A form's group box: its title stands on the frame's top line, which runs through the middle of the title,
// so that the controls the form places inside the box sit below that line, as the form was drawn.
class FormGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

    // The frame's top line, in the box's coordinates.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillory
