// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopWait.h"
#include "FakePorts.h"
#include "FakeSynthesizer.h"
#include "platform/linux/QtClipboard.h"
#include "platform/linux/XTestKeySender.h"
#include "shell/Speaker.h"
#include "shell/SpokenReports.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <gtest/gtest.h>

namespace {
class SelectionReport : public ::testing::Test {
protected:
    // SpokenReports is handed the speaker, the fixed clock, the Qt clipboard, the XTest key sender
    // and a callback that runs pending Qt events.
    SelectionReport()
        : speaker(voice)
        , reports(speaker, clock, clipboard, keys, [] { QCoreApplication::processEvents(); }) {
        // `shown` keeps the last text the speaker displayed.
        speaker.setShowHandler([this](const std::string& text) { shown = text; });
    }
    // SELECTION_OWNER is the helper program; it prints "ready" only once it has focus and its text
    // is all selected, so reading starts from a known foreground.
    void startForeground(const QString& text) {
        foreground.start(SELECTION_OWNER, {text});
        ASSERT_TRUE(foreground.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return foreground.readAllStandardOutput().contains("ready"); }));
    }
    // The helper is killed so that the next test finds no old foreground window.
    void TearDown() override {
        foreground.kill();
        foreground.waitForFinished();
    }

    FakeSynthesizer voice;
    FixedClock clock;
    QtClipboard clipboard;
    XTestKeySender keys;
    Speaker speaker;
    SpokenReports reports;
    std::string shown;
    QProcess foreground;
};
} // namespace

TEST_F(SelectionReport, ReadsWhatTheForegroundProgramHasSelected) {
    // The clipboard holds other text beforehand, so the result must come from a fresh copy of the
    // selection.
    QGuiApplication::clipboard()->setText("earlier content");
    startForeground("Hello world");
    reports.ReadSelectedText();
    EXPECT_EQ(voice.said, std::vector<std::string>{"Hello world"});
    EXPECT_EQ(shown, "Hello world");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Hello world");
}

TEST_F(SelectionReport, NothingSelectedIsNothingToRead) {
    // An empty field has nothing selected, and the report says so instead of reading.
    startForeground("");
    reports.ReadSelectedText();
    EXPECT_EQ(voice.said, std::vector<std::string>{"I can not read that"});
}
