// SPDX-License-Identifier: GPL-3.0-or-later
#include "ControlClient.h"

#include "ControlSocket.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

Status ControlClient::request(const std::string& line, std::vector<std::string>& out) {
    // The same check the server makes, done before any connection is opened.
    const Status valid = ControlSocket::validateRequest(line);
    if (!valid)
        return valid;
    std::string path;
    const Status located = ControlSocket::path(path);
    if (!located)
        return located;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path and its terminating NUL, which the memcpy copies along.
    if (path.size() >= sizeof address.sun_path)
        return Status::failure(path + ": path too long for a socket");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Status::failure(std::string("socket: ") + std::strerror(errno));
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        ::close(fd);
        // No socket file, or a file nobody listens on, both mean the program is not running.
        if (error == ENOENT || error == ECONNREFUSED)
            return Status::failure("Parlon is not running");
        return Status::failure(path + ": " + std::strerror(error));
    }
    const std::string request = line + "\n";
    std::size_t done = 0;
    // Writes may be partial; the loop resumes after the bytes already sent.
    while (done < request.size()) {
        const ssize_t wrote = ::write(fd, request.data() + done, request.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            ::close(fd);
            return Status::failure(std::string("sending the request: ") + std::strerror(errno));
        }
        done += static_cast<std::size_t>(wrote);
    }
    std::string answer;
    char buffer[4096];
    // Reads until the server closes its end after the final line, or until an error.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);

    std::vector<std::string> lines;
    std::size_t start = 0;
    // Only text ended by a newline makes a line: "a\nok\n" gives "a" and "ok".
    for (std::size_t end; (end = answer.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(answer.substr(start, end - start));
    if (lines.empty())
        return Status::failure("Parlon closed the connection without an answer");
    const std::string last = lines.back();
    lines.pop_back();
    // The lines before the status are appended to out whatever the status turns out to be.
    out.insert(out.end(), lines.begin(), lines.end());
    if (last == "ok")
        return Status::success();
    // A prefix test; substr(7) drops the seven characters of "error: ".
    if (last.rfind("error: ", 0) == 0)
        return Status::failure(last.substr(7));
    return Status::failure("unexpected answer \"" + last + "\"");
}
