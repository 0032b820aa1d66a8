// SPDX-License-Identifier: GPL-3.0-or-later
#include "NewsStrip.h"

#include "core/Log.h"
#include "platform/UrlOpener.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTextBrowser>

namespace {
// A page is a few kilobytes; a larger answer is not a news page.
constexpr qint64 maxPageBytes = 512 * 1024;
// Passed to setTransferTimeout: a fetch that moves no data for 15 seconds fails.
constexpr int timeoutMs = 15000;
} // namespace

NewsStrip::NewsStrip(QWidget* parent, UrlOpener& urls)
    : QWidget(parent)
    , urls_(urls) {
    setObjectName("Picture10");
    newsbar = new QTextBrowser(this);
    newsbar->setObjectName("newsbar");
    // Larger than the strip and shifted, so the strip clips the view's frame and scroll bars.
    newsbar->setGeometry(-2, -2, 289, 57);
    newsbar->setOpenLinks(false);
    newsbar->setFrameShape(QFrame::NoFrame);
    // A strip to glance at, not a stop on the keyboard's way through the card.
    newsbar->setFocusPolicy(Qt::NoFocus);
    newsbar->setStyleSheet(QStringLiteral("QTextBrowser { background: #22304a; color: white; }"));
    // With setOpenLinks(false) the view never follows a link itself; a clicked link goes to the
    // outside opener, and the outcome is logged.
    connect(newsbar, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        Log::report("opening a link of the news", urls_.open(link.toString().toStdString()));
    });
}

NewsStrip::~NewsStrip() = default;

void NewsStrip::Navigate(const QUrl& address) {
    // Made on the first fetch and owned by the strip; finished is connected only here, so it
    // reaches onFinished once per reply.
    if (!network_) {
        network_ = new QNetworkAccessManager(this);
        network_->setTransferTimeout(timeoutMs);
        connect(network_, &QNetworkAccessManager::finished, this, &NewsStrip::onFinished);
    }
    // Only the newest fetch counts: an older one still under way is aborted.
    if (pending_)
        pending_->abort();
    QNetworkRequest request(address);
    // Redirects are followed, except from HTTPS down to HTTP.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    pending_ = network_->get(request);
    // An answer past 512 KiB is aborted mid-transfer, so it finishes with an error instead of a
    // huge page.
    connect(pending_.data(), &QNetworkReply::downloadProgress, this,
            [this](qint64 received, qint64) {
                if (received > maxPageBytes && pending_)
                    pending_->abort();
            });
}

void NewsStrip::onFinished(QNetworkReply* reply) {
    // Every reply is freed, a superseded one too, before the check below.
    reply->deleteLater();
    // A reply that is no longer the pending one belongs to a replaced fetch and is dropped.
    if (reply != pending_)
        return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Status 0 means no HTTP status was given and passes; any other status outside 200 to 299
    // fails, so a 404 page without a network error still raises NavigateError.
    if (reply->error() != QNetworkReply::NoError ||
        (status != 0 && (status < 200 || status > 299))) {
        Log::info("the news page " + reply->url().toString().toStdString() +
                  " could not be shown: " + reply->errorString().toStdString());
        emit NavigateError();
        return;
    }
    const QByteArray page = reply->read(maxPageBytes);
    // Relative links and images resolve against the reply's address, which is the address after
    // any redirect.
    newsbar->document()->setBaseUrl(reply->url());
    page_ = QString::fromUtf8(page);
    showPage();
}

void NewsStrip::setWakePhrase(const QString& phrase) {
    // An unchanged phrase does not render the page again.
    if (phrase == wakePhrase_)
        return;
    wakePhrase_ = phrase;
    // Before a page has arrived there is nothing to render; onFinished shows it with the phrase
    // stored here.
    if (!page_.isEmpty())
        showPage();
}

void NewsStrip::showPage() {
    // page_ keeps its placeholder, so a later phrase can replace it again; escaping makes a phrase
    // with < or & show as text.
    QString shown = page_;
    shown.replace(QLatin1String("{wake-phrase}"), wakePhrase_.toHtmlEscaped());
    newsbar->setHtml(shown);
}
