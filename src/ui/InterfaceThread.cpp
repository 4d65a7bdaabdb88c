/*
 * Hands calls to the thread that owns the application object, through that object's event queue,
 * so the object must exist first.
 */
#include "ui/InterfaceThread.h"

#include <QCoreApplication>
#include <QThread>

namespace quillory {

bool IsInterfaceThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

void OnInterfaceThread(const std::function<void()>& call)
{
    // A blocking queued call from a thread to itself would deadlock.
    if (IsInterfaceThread())
        call();
    else
        QMetaObject::invokeMethod(QCoreApplication::instance(), call, Qt::BlockingQueuedConnection);
}

void PostToInterfaceThread(std::function<void()> call)
{
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(call), Qt::QueuedConnection);
}

}  // namespace quillory
