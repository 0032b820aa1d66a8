// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlServer.h"
#include "../support/TempFolder.h"
#include "app/ControlSocket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace {
// Lets events run until the condition holds, within a bound that only a hung test reaches.
bool waitUntil(const std::function<bool()>& condition) {
    // The deadline of ten seconds is the bound from the comment above, and each pass lets events
    // run for at most 20 milliseconds. The condition is asked once more after the loop, so a
    // condition that turns true just as the deadline passes still counts as met.
    QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Runs a nested event loop, as a message box does, until the condition holds.
void nestedLoopUntil(const std::function<bool()>& condition) {
    // A timer checks the condition every 5 milliseconds and quits the loop once it holds. The
    // single shot after ten seconds quits the loop in any case, so this returns even when the
    // condition never holds, and the caller has to look at the condition again itself, as
    // freedMeanwhile does.
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    check.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

// SetUp points XDG_RUNTIME_DIR at a fresh temporary folder. TearDown puts back the earlier value,
// or unsets the variable when there was none, so later tests find the environment as it was.
class ControlServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            oldRuntime_ = old;
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        if (oldRuntime_)
            ::setenv("XDG_RUNTIME_DIR", oldRuntime_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only stand in
    // functions that return void. On failure the path is still returned, whatever it holds.
    static std::string socketPath() {
        std::string path;
        EXPECT_TRUE(ControlSocket::path(path).ok());
        return path;
    }
    // Connects the client and sends it the bytes; false when it cannot connect.
    static bool ask(QLocalSocket& client, const char* bytes) {
        client.connectToServer(QString::fromStdString(socketPath()));
        if (!client.waitForConnected(5000))
            return false;
        client.write(bytes);
        client.flush();
        return true;
    }
    // Everything the server writes until it closes the connection.
    static std::optional<std::string> answerOf(QLocalSocket& client) {
        QByteArray answer;
        // Bytes are drained on every pass and once more after the loop, so data still buffered
        // when the state turns unconnected is kept. A connection the server closes without writing
        // gives "", while nullopt means it was still open when waitUntil gave up.
        const bool closed = waitUntil([&] {
            answer += client.readAll();
            return client.state() == QLocalSocket::UnconnectedState;
        });
        answer += client.readAll();
        if (!closed)
            return std::nullopt;
        return answer.toStdString();
    }

    TempFolder runtime_;
    std::optional<std::string> oldRuntime_;
};
} // namespace

TEST_F(ControlServerTest, SurvivesAClientThatGoesAwayWhileItsRequestLetsEventsRun) {
    ControlServer control;
    ASSERT_TRUE(control.listen().ok());
    QLocalSocket client;
    bool handled = false;
    bool freedMeanwhile = false;
    control.addCommand("wait", [&](const std::string&, std::vector<std::string>& out) {
        // The connection the server serves is its child socket. The QPointer turns null once that
        // socket is deleted, so the nested loop can see the connection freed while this command is
        // still running, after the client aborted.
        const QPointer<QLocalSocket> served = control.findChild<QLocalSocket*>();
        client.abort();
        nestedLoopUntil([&] { return served.isNull(); });
        freedMeanwhile = served.isNull();
        handled = true;
        // Output is still handed back for a connection that is already gone.
        out.push_back("too late for anyone to read");
        return Status::success();
    });
    control.addCommand(
        "ping", [](const std::string&, std::vector<std::string>&) { return Status::success(); });

    ASSERT_TRUE(ask(client, "wait\n"));
    ASSERT_TRUE(waitUntil([&] { return handled; }));
    EXPECT_TRUE(freedMeanwhile) << "the test did not free the connection inside the nested loop";

    // Still serving: a later client gets its answer.
    QLocalSocket later;
    ASSERT_TRUE(ask(later, "ping\n"));
    // A command that succeeds is answered with its own lines and then "ok", as "done\nok\n" shows
    // below.
    EXPECT_EQ(answerOf(later), "ok\n");
}

TEST_F(ControlServerTest, AnswersARequestThatTakesLongerThanTheTimeToAsk) {
    constexpr int timeToAskMs = 20;
    // The slow command runs for five times the time to ask, 100 milliseconds, inside a nested
    // loop. Its answer must still arrive in full, so the limit on asking must not cut off a
    // request that is already being handled.
    ControlServer control(timeToAskMs);
    ASSERT_TRUE(control.listen().ok());
    control.addCommand("slow", [](const std::string&, std::vector<std::string>& out) {
        QDeadlineTimer passed(timeToAskMs * 5);
        nestedLoopUntil([&] { return passed.hasExpired(); });
        out.push_back("done");
        return Status::success();
    });

    QLocalSocket client;
    ASSERT_TRUE(ask(client, "slow\n"));
    EXPECT_EQ(answerOf(client), "done\nok\n");
}

TEST_F(ControlServerTest, DropsAClientThatIsTooSlowToAsk) {
    ControlServer control(20);
    ASSERT_TRUE(control.listen().ok());
    QLocalSocket client;
    // Without a line end the request is never complete. Once the 20 milliseconds to ask are over
    // the server closes the connection without a word, so answerOf gives "" and not nullopt.
    ASSERT_TRUE(ask(client, "half a requ"));
    EXPECT_EQ(answerOf(client), "");
}
