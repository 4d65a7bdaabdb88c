#pragma once

#include "platform/SystemInfo.h"

#include <QLocalServer>
#include <QObject>

#include <string>
#include <vector>

namespace quillory {

// The local socket of the window open on a program folder (its path from WindowSocketPath), through which a
// second start hands over its files.
class WindowSocket : public QObject {
    Q_OBJECT

public:
    // The socket of the window on the work folder of the program folder that `system` runs from; none (empty)
    // when its folder in the temporary folder is not the user's own.
    static QString PathFor(const SystemInfo& system);

    // How long a second start waits for the window's answer.
    static constexpr int kAnswerMs = 5000;

    // Second start: true once the window listening on `path` has taken `files` and said so; false when none
    // listens, or it is another user's, or it closes or answers anything else or nothing within `answerMs`: then
    // this start opens a window of its own.
    static bool HandOver(const QString& path, const std::vector<std::string>& files, int answerMs = kAnswerMs);

    // First start: listens on `path`, owner-only, and takes files only from the user's own processes. A socket
    // nobody listens on (a window that was killed) is removed first; when listening fails all the same, the
    // window works without it.
    explicit WindowSocket(const QString& path, QObject* parent = nullptr);

    bool IsListening() const { return m_server.isListening(); }

signals:
    // A second start handed over these files (absolute paths, their bytes as they are; none when it named none).
    void filesHandedOver(const std::vector<std::string>& files);

private:
    void Receive(QLocalSocket* socket);

    QLocalServer m_server;
};

}  // namespace quillory
