// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileAccess.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
std::string describe(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}
} // namespace

// Missing is returned only when open reports ENOENT. Every other problem returns Failed with a
// message in error, and bytes is left empty.
FileAccess::ReadResult FileAccess::readWholeFile(const std::filesystem::path& path,
                                                 std::string& bytes, std::string& error) {
    bytes.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return ReadResult::Missing;
        error = describe(path, errno);
        return ReadResult::Failed;
    }
    struct stat info {};
    // Pipes, devices and folders are refused. When errno holds no cause for the refusal, EINVAL is
    // used so the message still names one.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? path.string() + ": is a folder, not a file"
                                      : describe(path, errno ? errno : EINVAL);
        ::close(fd);
        return ReadResult::Failed;
    }
    // The size is checked before any memory is allocated. maxFileBytes >> 20 converts the limit to
    // megabytes, giving 256.
    if (static_cast<unsigned long long>(info.st_size) > maxFileBytes) {
        error = path.string() + ": larger than " + std::to_string(maxFileBytes >> 20) + " MB";
        ::close(fd);
        return ReadResult::Failed;
    }
    bytes.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // When the buffer is full, it grows by 4096 bytes so that growth is detected. For a
        // 10-byte file: the first read fills all 10 bytes, the buffer grows to 4106, the next read
        // returns 0, and the result is cut back to 10.
        if (done == bytes.size())
            bytes.resize(done + 4096); // the file may have grown since fstat
        const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            error = describe(path, errno);
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
        // The limit is checked again here, so a file that grows while being read is refused all
        // the same.
        if (done > maxFileBytes) {
            error = path.string() + ": larger than " + std::to_string(maxFileBytes >> 20) + " MB";
            ::close(fd);
            bytes.clear();
            return ReadResult::Failed;
        }
    }
    // Trims the buffer to what was actually read, which also covers a file that shrank after
    // fstat.
    bytes.resize(done);
    ::close(fd);
    return ReadResult::Read;
}

// Creates the path one component at a time. For /a/b it makes "/", then "/a", then "/a/b", and
// EEXIST is accepted at each step.
Status FileAccess::ensureFolder(const std::filesystem::path& folder) {
    if (folder.empty())
        return Status::failure("no folder given");
    std::filesystem::path partial;
    for (const auto& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
            return Status::failure(describe(partial, errno));
    }
    // EEXIST is also returned when a plain file has that name, so the final stat confirms the
    // result is really a folder.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return Status::failure(describe(folder, errno));
    if (!S_ISDIR(info.st_mode))
        return Status::failure(folder.string() + ": is not a folder");
    return Status::success();
}

Status FileAccess::createIfMissing(const std::filesystem::path& path) {
    // O_EXCL makes creation and the existence check a single step. An existing file counts as
    // success and its content is left alone.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return Status::success();
    }
    if (errno == EEXIST)
        return Status::success();
    return Status::failure(describe(path, errno));
}

// stat follows symbolic links, so the size reported is that of the file a link points to.
long long FileAccess::sizeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return static_cast<long long>(info.st_size);
}
