// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/linux/XTestKeySender.h"
#include "DesktopWait.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
class KeysIntoAWindow : public ::testing::Test {
protected:
    // Keys go to the focused window, so the setup waits until this field has the focus, asking
    // again on each try.
    void SetUp() override {
        field.setWindowTitle("key target");
        field.resize(400, 40);
        field.show();
        ASSERT_TRUE(waitFor([&] {
            field.activateWindow();
            return field.hasFocus();
        }));
    }
    QLineEdit field;
    XTestKeySender keys;
};
} // namespace

TEST_F(KeysIntoAWindow, TypesTheNotationIntoTheFocusedWindow) {
    // Each case gives a notation and the text it must leave; e.g. "abc{BACKSPACE}{LEFT}X" leaves
    // "ab", moves the cursor between a and b and gives "aXb".
    const struct {
        const char* notation;
        const char* text;
    } cases[] = {
        {"Hello World", "Hello World"},
        {"+a+(bc)d", "ABCd"},
        {"{+}{^}{%}{(}{)}{{}{}}", "+^%(){}"},
        {"abc{BACKSPACE}{LEFT}X", "aXb"},
        {"wrong^ax", "x"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xD0\xB6", "caf\xC3\xA9 \xE2\x82\xAC \xD0\xB6"},
        {"{a 3}{TAB}", "aaa"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty field.
        field.clear();
        ASSERT_TRUE(keys.type(c.notation).ok()) << c.notation;
        const QString expected = QString::fromUtf8(c.text);
        // X delivers the keys in its own time, so the text is waited for, not read at once.
        EXPECT_TRUE(waitFor([&] { return field.text() == expected; }))
            << c.notation << ": got \"" << field.text().toStdString() << "\"";
    }
}

TEST_F(KeysIntoAWindow, SendsNothingForNotationThatDoesNotParse) {
    field.setText("keep");
    // The whole notation is refused, so even the "ab" before the bad key is not sent; the field
    // keeps "keep" for 300 ms.
    EXPECT_FALSE(keys.type("ab{nosuchkey}").ok());
    EXPECT_FALSE(waitFor([&] { return field.text() != "keep"; }, 300));
}
