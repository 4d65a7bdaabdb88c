#pragma once

#include <QApplication>

#include <cstdlib>

namespace quillory::testing {

// The one QApplication of a Qt test executable, on the offscreen platform. It lives until the process ends and
// is never destroyed: destroyed among the static objects at exit, it would take Qt's input devices along after
// Qt has already dropped them.
inline QApplication& OffscreenApplication()
{
    static int argc = 1;
    static char name[] = "quillory-qt-test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* application = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return *application;
}

}  // namespace quillory::testing
