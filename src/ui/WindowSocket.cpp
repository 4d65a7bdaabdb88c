/*
 * Lets a second start pass its files to the window already open, over a local socket. Both sides
 * get the path from PathFor; the second start calls HandOver, and only when that fails does it
 * construct a WindowSocket and listen itself. Each side checks that the other process runs under
 * the same user before any file name is sent or read. Receive gathers the message, answers
 * kHandoverTaken and emits filesHandedOver.
 */
#include "ui/WindowSocket.h"

#include "app/FolderLayout.h"
#include "app/PrepareEnvironment.h"
#include "app/UserOnly.h"
#include "app/WindowHandover.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include <memory>

namespace quillory {

namespace {

constexpr int kConnectMs = 1000;

}  // namespace

QString WindowSocket::PathFor(const SystemInfo& system)
{
    const AppPaths paths = PathsForProgramFolder(ProgramFolderOf(system.ModulePath()), system);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // The runtime folder counts only if it exists; otherwise the socket goes into a per-user
    // folder under the temporary one, which must be the user's own.
    const bool ownRuntime = runtime != nullptr && QFileInfo(QString::fromLocal8Bit(runtime)).isDir();
    const std::string temp = QDir::tempPath().toStdString();
    const unsigned user = static_cast<unsigned>(getuid());
    if (!ownRuntime && !MakeUsersOwnFolder(UserSocketFolder(temp, user), user)) {
        std::cerr << "quillory: " << UserSocketFolder(temp, user)
                  << " is not a folder of this user's own (owner or mode): the window takes no files from a second "
                     "start\n";
        // With an empty path HandOver cannot connect and the constructor does not listen, so the
        // window runs without a socket.
        return {};
    }
    return QString::fromStdString(WindowSocketPath(paths.workFolder, ownRuntime ? runtime : "", temp, user));
}

namespace {

bool IsUsersOwnPeer(const QLocalSocket& socket)
{
    return PeerUserId(static_cast<int>(socket.socketDescriptor())) == static_cast<unsigned>(getuid());
}

}  // namespace

bool WindowSocket::HandOver(const QString& path, const std::vector<std::string>& files, int answerMs)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kConnectMs))
        return false;  // none listens, or a socket of a window that ended
    if (!IsUsersOwnPeer(socket))
        return false;  // another user's: the files are not theirs to see
    const std::string message = HandoverMessage(files);
    socket.write(message.data(), static_cast<qint64>(message.size()));
    if (!socket.waitForBytesWritten(answerMs))
        return false;
    QByteArray answer;
    // The answer may come in pieces, so reading goes on to the newline. answerMs limits each wait,
    // not the whole exchange.
    while (!answer.contains('\n') && socket.waitForReadyRead(answerMs))
        answer += socket.readAll();
    return answer == kHandoverTaken;
}

WindowSocket::WindowSocket(const QString& path, QObject* parent)
    : QObject(parent)
{
    // Must be set before listen, which applies it.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    // With access options Qt's listen renames its socket over whatever is there: only a killed window's goes.
    const std::filesystem::path file = path.toStdString();
    if (IsDeadSocket(file))
        QLocalServer::removeServer(path);
    std::error_code error;
    // symlink_status does not follow links, so even a dangling link counts as something there and
    // is left alone.
    if (!path.isEmpty() && !std::filesystem::exists(std::filesystem::symlink_status(file, error)))
        m_server.listen(path);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection())
            Receive(socket);
    });
}

void WindowSocket::Receive(QLocalSocket* socket)
{
    // Shared with the readyRead handler, so the text gathered so far lives on between its calls.
    auto received = std::make_shared<std::string>();
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!IsUsersOwnPeer(*socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, received] {
        const QByteArray bytes = socket->readAll();
        received->append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
        std::optional<std::vector<std::string>> files = HandoverFiles(*received);
        // Not complete yet: wait for more bytes, but give up beyond 1 MiB (1u << 20 is 1048576).
        if (!files) {
            if (received->size() > (1u << 20))
                socket->abort();  // not a handover
            return;
        }
        socket->write(kHandoverTaken);
        // Closes only after the pending answer is written; abort would drop it.
        socket->disconnectFromServer();
        emit filesHandedOver(*files);
    });
}

}  // namespace quillory
