// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildReaper.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {
// Gives a descriptor that polls readable once the process has exited; where the headers lack the
// call it returns -1 with errno set to ENOSYS, so the caller falls back to a waiting thread.
int openProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    (void)pid;
    errno = ENOSYS;
    return -1;
#endif
}

// Blocks until pid is collected, retrying only when a signal interrupts waitpid; any other failure
// ends the loop, and the exit status itself is discarded.
void reap(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}
} // namespace

ChildReaper::ChildReaper() {
    int fds[2];
    // Both ends are nonblocking, so a wake byte never blocks watch and run's drain loop stops once
    // the pipe is empty; if pipe2 fails, no thread starts and watch sees that through
    // thread_.joinable().
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = fds[0];
        wakeWrite_ = fds[1];
        thread_ = std::thread([this] { run(); });
    }
}

ChildReaper::~ChildReaper() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so run reads it when it takes the lock after the wake byte below.
        stopping_ = true;
    }
    if (thread_.joinable()) {
        const char byte = 0;
        (void)!::write(wakeWrite_, &byte, 1);
        // Joined before the pipe is closed, so the thread never polls a closed descriptor.
        thread_.join();
    }
    if (wakeRead_ >= 0)
        ::close(wakeRead_);
    if (wakeWrite_ >= 0)
        ::close(wakeWrite_);
}

void ChildReaper::watch(pid_t child) {
    if (!thread_.joinable()) {
        // No waiting thread could be started: a thread of its own waits for this child.
        std::thread([child] { reap(child); }).detach();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(child);
    }
    // A full pipe makes this write fail, but the bytes already in it still wake run, so the child
    // in incoming_ is not lost.
    const char byte = 0;
    (void)!::write(wakeWrite_, &byte, 1);
}

void ChildReaper::run() {
    // Owned by the waiting thread alone, so it needs no lock; entry i lines up with waits[i + 1].
    std::vector<std::pair<pid_t, int>> children; // pid and its process descriptor
    for (;;) {
        std::vector<pollfd> waits{{wakeRead_, POLLIN, 0}};
        for (const auto& child : children)
            waits.push_back({child.second, POLLIN, 0});
        // On EINTR every revents is still 0 from its initializer, so the pass does nothing and
        // poll runs again; any other failure ends the thread.
        if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR)
            return;
        if (waits[0].revents) {
            char drain[64];
            while (::read(wakeRead_, drain, sizeof drain) > 0) {
            }
            std::vector<pid_t> arrived;
            {
                std::lock_guard lock(mutex_);
                // Stopping is checked only after a wake, which is why the destructor writes a
                // byte.
                if (stopping_)
                    return; // programs still running are the system's to collect after us
                arrived.swap(incoming_);
            }
            for (pid_t pid : arrived) {
                const int fd = openProcessDescriptor(pid);
                if (fd >= 0)
                    children.emplace_back(pid, fd);
                else
                    std::thread([pid] { reap(pid); }).detach();
            }
        }
        // Entries are marked with pid -1 rather than erased here, so children[i - 1] stays in step
        // with waits[i] throughout the loop.
        for (std::size_t i = 1; i < waits.size(); ++i) {
            if (!waits[i].revents)
                continue;
            const auto [pid, fd] = children[i - 1];
            reap(pid);
            ::close(fd);
            children[i - 1].first = -1;
        }
        std::erase_if(children, [](const auto& child) { return child.first < 0; });
    }
}
