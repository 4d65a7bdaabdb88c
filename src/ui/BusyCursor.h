#pragma once

#include <QApplication>

namespace quillory {

// The wait cursor over the whole program while the object lives: for the commands that keep the interface
// thread busy (View).
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace quillory
