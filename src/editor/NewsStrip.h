// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QNetworkAccessManager;
class QNetworkReply;
class QTextBrowser;
class UrlOpener;

// The news strip: a narrow cut of the product's web page. The page is fetched and shown as rich
// text (no web engine); a failed fetch is the strip's navigation error, which hides it so the link
// label beneath shows through.
class NewsStrip final : public QWidget {
    Q_OBJECT
public:
    NewsStrip(QWidget* parent, UrlOpener& urls);
    ~NewsStrip() override;

    // Fetches the page; nothing waits for it.
    void Navigate(const QUrl& address);
    // The phrase that wakes the chosen character. A page may name it with the placeholder
    // {wake-phrase}; it is shown in its place, and again when the choice changes.
    void setWakePhrase(const QString& phrase);

    QTextBrowser* newsbar = nullptr;

signals:
    void NavigateError();

private:
    void onFinished(QNetworkReply* reply);
    void showPage();

    UrlOpener& urls_;
    QNetworkAccessManager* network_ = nullptr;
    QPointer<QNetworkReply> pending_;
    QString page_;
    QString wakePhrase_ = QStringLiteral("zel listen");
};
