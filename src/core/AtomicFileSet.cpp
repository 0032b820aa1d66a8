// SPDX-License-Identifier: GPL-3.0-or-later
#include "AtomicFileSet.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <unistd.h>

namespace {

// Formats a failure as the path followed by the C library's text for the error number, for use in
// Status messages.
std::string describe(const std::filesystem::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

// A brain file kept elsewhere through a symbolic link stays a link: the new content replaces the
// file it points to.
std::filesystem::path resolveLink(const std::filesystem::path& target) {
    // realpath needs the file to exist, so on a first write, or whenever resolving fails, the
    // target is used exactly as given.
    char resolved[PATH_MAX];
    if (::realpath(target.c_str(), resolved))
        return resolved;
    return target;
}

// One write may take only part of the bytes, so the loop continues from the count already done,
// and a call interrupted by a signal is retried. The fsync puts the data on disk before commit
// renames the file over its target.
Status writeAll(int fd, const std::string& bytes, const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0) {
            if (errno == EINTR)
                continue;
            return Status::failure(describe(path, errno));
        }
        done += static_cast<std::size_t>(wrote);
    }
    if (::fsync(fd) != 0)
        return Status::failure(describe(path, errno));
    return Status::success();
}

// The fsync on the folder itself makes a rename lasting, because the rename changes the folder's
// entries, not the file's data.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return; // the data is on disk already; only the rename's durability is at stake
    ::fsync(fd);
    ::close(fd);
}

} // namespace

// Only queues the file; nothing on disk changes until commit.
void AtomicFileSet::add(std::filesystem::path target, std::string bytes) {
    files_.push_back(Pending{std::move(target), std::move(bytes), {}});
}

// First phase: each pending file is written to its own temporary file. The first failure stops the
// loop, so files after it never get a temporary.
Status AtomicFileSet::commit() {
    Status status = Status::success();
    for (auto& file : files_) {
        file.target = resolveLink(file.target);
        // For a target /home/u/brain.txt the pattern is /home/u/.brain.txt.XXXXXX. Keeping it in
        // the same folder keeps the later rename on one file system, and mkostemp replaces the Xs
        // inside the string itself.
        std::string pattern =
            (file.target.parent_path() / ("." + file.target.filename().string() + ".XXXXXX"))
                .string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) {
            status = Status::failure(describe(file.target.parent_path(), errno));
            break;
        }
        // Recorded before writing, so the cleanup loop below removes this temporary even if the
        // write fails.
        file.temporary = pattern;
        status = writeAll(fd, file.bytes, file.target);
        // A close error is kept only if the write succeeded, so it never hides an earlier cause.
        if (::close(fd) != 0 && status.ok())
            status = Status::failure(describe(file.target, errno));
        if (!status.ok())
            break;
    }
    if (status.ok()) {
        std::set<std::filesystem::path> folders;
        for (auto& file : files_) {
            // A failed rename does not stop the remaining renames. also() keeps the first failure
            // as the one reported.
            if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) {
                status.also(Status::failure(describe(file.target, errno)));
                continue;
            }
            // An empty temporary marks the file as done, so the cleanup loop does not unlink it.
            file.temporary.clear();
            folders.insert(file.target.parent_path());
        }
        for (const auto& folder : folders)
            syncFolder(folder);
    }
    // Removes the temporaries left by failed writes or failed renames. Entries that were never
    // reached have an empty temporary and are skipped.
    for (auto& file : files_) {
        if (!file.temporary.empty())
            ::unlink(file.temporary.c_str());
    }
    // Emptying the list lets the same set be filled and committed again.
    files_.clear();
    return status;
}

void AtomicFileSet::removeLeftovers(const std::filesystem::path& target) {
    // For brain.txt the prefix is ".brain.txt." (11 characters), so only names exactly 17
    // characters long can match.
    const std::string prefix = "." + target.filename().string() + ".";
    std::error_code error;
    // With the error_code overloads, a missing or unreadable folder gives an empty loop instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        // mkostemp's six random characters after the prefix.
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            entry.is_regular_file(error))
            std::filesystem::remove(entry.path(), error);
    }
}
