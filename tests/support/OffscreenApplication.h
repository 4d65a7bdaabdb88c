#pragma once

#include <QApplication>

#include <cstdlib>

namespace quillory::testing {

// The one QApplication of a Qt test executable, on the offscreen platform.
inline QApplication& OffscreenApplication()
{
    static int argc = 1;
    static char name[] = "quillory-qt-test";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Never destroyed: at exit Qt's own globals may already be gone, and a static application then crashes.
    static QApplication* application = new QApplication(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    return *application;
}

}  // namespace quillory::testing
