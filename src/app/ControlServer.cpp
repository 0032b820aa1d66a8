// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlServer.h"

#include "ControlSocket.h"
#include "core/Log.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <sys/socket.h>
#include <unistd.h>

namespace {
bool peerIsThisUser(const QLocalSocket& socket) {
    // SO_PEERCRED gives the connecting process's credentials; when they cannot be read, the peer
    // counts as another user.
    struct ucred credentials {};
    socklen_t size = sizeof credentials;
    const int fd = static_cast<int>(socket.socketDescriptor());
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == ::getuid();
}
} // namespace

ControlServer::ControlServer(int requestTimeoutMs, QObject* parent)
    : QObject(parent)
    , server_(new QLocalServer(this))
    , requestTimeoutMs_(requestTimeoutMs) {
    // The socket file is made accessible only to its owner.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &ControlServer::acceptConnections);
}

ControlServer::~ControlServer() = default;

void ControlServer::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

bool ControlServer::anotherInstanceAnswers() {
    std::string path;
    if (!ControlSocket::path(path))
        return false;
    QLocalSocket probe;
    probe.connectToServer(QString::fromStdString(path));
    // Any listener that accepts within 500 ms counts as another instance.
    return probe.waitForConnected(500);
}

Status ControlServer::listen() {
    std::string path;
    Status found = ControlSocket::path(path);
    if (!found)
        return found;
    const QString name = QString::fromStdString(path);
    if (server_->listen(name))
        return Status::success();
    // The name is taken: a live instance keeps it; otherwise the stale socket file is removed and
    // listening is tried once more.
    if (server_->serverError() == QAbstractSocket::AddressInUseError) {
        if (anotherInstanceAnswers())
            return Status::failure("another Parlon already answers on " + path);
        // A socket left behind by a program that did not end cleanly.
        QLocalServer::removeServer(name);
        if (server_->listen(name))
            return Status::success();
    }
    return Status::failure(path + ": " + server_->errorString().toStdString());
}

void ControlServer::acceptConnections() {
    // Drains every pending connection, since one signal may stand for several.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        // The limit is tested first, so a surplus connection is dropped without its credentials
        // being read.
        if (open_ >= maxConnections || !peerIsThisUser(*socket)) {
            if (open_ >= maxConnections)
                Log::warningOnce("control-busy", "too many control connections at once; "
                                                 "dropping the surplus");
            else
                Log::warning("refused a control connection from another user");
            socket->abort();
            // A refused socket was never counted in open_ nor connected to destroyed, so the count
            // stays right.
            socket->deleteLater();
            continue;
        }
        ++open_;
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // The slot is freed when the socket object is destroyed, however that comes about.
        connect(socket, &QObject::destroyed, this, [this] { --open_; });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequest(socket); });
        // The time to ask: once the request is in, it is answered however long that takes, a
        // message box that waits for the user included.
        QTimer::singleShot(requestTimeoutMs_, socket, [socket] {
            // Runs only while the socket exists, since it is the timer's context object; a request
            // already read is never cut off.
            if (!socket->property("answered").toBool())
                socket->abort();
        });
        // Data that arrived before readyRead was connected is read now rather than left waiting
        // for another signal.
        if (socket->bytesAvailable() > 0)
            readRequest(socket);
    }
}

void ControlServer::answer(QLocalSocket* socket, const std::string& line) {
    // Every answer line ends in a newline, which is how the client splits the answer.
    socket->write(line.data(), static_cast<qint64>(line.size()));
    socket->write("\n", 1);
}

void ControlServer::readRequest(QLocalSocket* socket) {
    // Only the first request on a connection is handled; later bytes are ignored.
    if (socket->property("answered").toBool())
        return;
    if (!socket->canReadLine()) {
        // Without a whole line, more data is awaited unless what is buffered already exceeds the
        // limit; then it is refused at once.
        if (socket->bytesAvailable() > static_cast<qint64>(ControlSocket::maxRequestBytes)) {
            Log::warning("refused a control request longer than " +
                         std::to_string(ControlSocket::maxRequestBytes) + " bytes");
            answer(socket, "error: request too long");
            socket->disconnectFromServer();
            socket->setProperty("answered", true);
        }
        return;
    }
    // Set before the command is queued, so the timeout no longer applies from here on.
    socket->setProperty("answered", true);
    // A longer line is read only up to this bound, which is still beyond maxRequestBytes, so
    // validateRequest refuses it.
    QByteArray raw = socket->readLine(ControlSocket::maxRequestBytes + 2);
    // Only the newline is removed: a carriage return stays and is refused as a control character.
    if (raw.endsWith('\n'))
        raw.chop(1);
    const std::string line = raw.toStdString();
    const Status valid = ControlSocket::validateRequest(line);
    if (!valid) {
        Log::warning("refused a control request: " + valid.message());
        answer(socket, "error: " + valid.message());
        socket->disconnectFromServer();
        return;
    }
    // "say hello there" gives name "say" and argument "hello there"; without a blank the argument
    // is empty.
    const std::size_t blank = line.find(' ');
    const std::string name = line.substr(0, blank);
    const std::string argument =
        blank == std::string::npos ? std::string() : line.substr(blank + 1);
    // A command may let events run (a message box, the wait for a copy), and the client may go
    // away meanwhile, which deletes its socket. So the command runs from the event loop, not
    // inside the socket's own signal, and the socket is looked at again only if it still exists.
    QMetaObject::invokeMethod(
        this,
        [this, alive = QPointer<QLocalSocket>(socket), name, argument] {
            runCommand(alive, name, argument);
        },
        Qt::QueuedConnection);
}

void ControlServer::runCommand(const QPointer<QLocalSocket>& socket, const std::string& name,
                               const std::string& argument) {
    std::vector<std::string> out;
    Status done = Status::failure("unknown request \"" + name + "\"");
    if (auto found = commands_.find(name); found != commands_.end())
        done = found->second(argument, out);
    // The QPointer is null once the socket was destroyed while the command ran.
    if (!socket) {
        Log::info("a control client went away before its \"" + name + "\" was answered");
        return;
    }
    for (const auto& outLine : out)
        answer(socket, outLine);
    answer(socket, done ? std::string("ok") : "error: " + done.message());
    // The client reads until this close, which comes after the answer lines are written.
    socket->disconnectFromServer();
}
