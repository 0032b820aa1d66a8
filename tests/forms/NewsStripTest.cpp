// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/NewsStrip.h"
#include "FakePorts.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace {
// A web server on the loopback interface that answers every request with one page.
class OnePageServer : public QTcpServer {
public:
    // The server starts listening as soon as it is built, on a port the system picks; every
    // request, whatever its path, gets the same status line and body.
    explicit OnePageServer(QByteArray status, QByteArray body)
        : status_(std::move(status))
        , body_(std::move(body)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal can stand for several waiting clients, so the loop takes
            // connections until none is left.
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The request is ignored except for waiting until a read holds the blank line
                    // that ends the headers; only then is the page sent.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // Content-Length is the body's byte count: "<p>no such page</p>" gives
                    // "Content-Length: 19".
                    socket->write("HTTP/1.1 " + status_ +
                                  "\r\nContent-Type: text/html\r\n"
                                  "Connection: close\r\nContent-Length: " +
                                  QByteArray::number(body_.size()) + "\r\n\r\n" + body_);
                    // Closing matches the "Connection: close" header; Qt writes out the buffered
                    // reply before the socket closes.
                    socket->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost);
    }
    QUrl address() const {
        // The port comes from the running listener, so this is only meaningful after the
        // constructor's listen succeeded; "/news" is never checked by the server.
        return QUrl(QStringLiteral("http://127.0.0.1:%1/news").arg(serverPort()));
    }

private:
    QByteArray status_;
    QByteArray body_;
};

struct News : ::testing::Test {
    FakeUrlOpener urls;
    QWidget window;
    // Declared after urls and window so both exist when the strip is built.
    NewsStrip strip{&window, urls};
    // Polls up to 100 times with 20 ms waits, about two seconds, letting events run so network
    // replies reach the newsbar; the last check decides the result.
    bool waitForPage(const QString& text) {
        for (int i = 0; i < 100 && !strip.newsbar->toPlainText().contains(text); ++i)
            QTest::qWait(20);
        return strip.newsbar->toPlainText().contains(text);
    }
};
} // namespace

TEST_F(News, ShowsThePageTheServerAnswers) {
    OnePageServer server("200 OK", "<p>Parlon learns <b>new tricks</b></p>");
    // The spy is made before Navigate so an error raised during the call is counted too.
    QSignalSpy failed(&strip, &NewsStrip::NavigateError);
    strip.Navigate(server.address());
    EXPECT_TRUE(waitForPage("Parlon learns new tricks"));
    EXPECT_EQ(failed.count(), 0);
}

TEST_F(News, AFailedLoadIsTheNavigationError) {
    // Listening then closing yields a port that was free a moment ago and now refuses connections.
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there now
    OnePageServer missing("404 Not Found", "<p>no such page</p>");
    for (const QUrl& address :
         {QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)), missing.address()}) {
        // A fresh spy per address, so each load must raise its own error; wait runs the event loop
        // for up to ten seconds.
        QSignalSpy failed(&strip, &NewsStrip::NavigateError);
        strip.Navigate(address);
        // Both a refused connection and an answer with a 404 status must count as a navigation
        // error.
        EXPECT_TRUE(failed.wait(10000)) << address.toString().toStdString();
    }
}

TEST_F(News, TheShippedPageLoads) {
    strip.Navigate(QUrl(QStringLiteral("qrc:/news/news.html")));
    EXPECT_TRUE(waitForPage("New phrases"));
}

TEST_F(News, APageNamesTheWakePhraseWhereItAsksForIt) {
    // The page holds the placeholder "{wake-phrase}", which the strip replaces with the current
    // phrase.
    OnePageServer server("200 OK", "<p>Say <b>{wake-phrase}</b> first</p>");
    strip.setWakePhrase("nubo listen");
    strip.Navigate(server.address());
    EXPECT_TRUE(waitForPage("Say nubo listen first"));
    // Changing the phrase rewrites the page already shown without a new load, and it happens at
    // once, since no wait follows.
    strip.setWakePhrase("zel <listen>"); // a phrase is text, never markup
    EXPECT_EQ(strip.newsbar->toPlainText(), "Say zel <listen> first");
}
