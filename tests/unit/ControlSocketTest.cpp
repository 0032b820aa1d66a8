// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ControlSocket.h"

#include <gtest/gtest.h>

// Text must be valid UTF-8 with no NUL and no carriage return, though a tab passes;
// maxRequestBytes is the largest length accepted, not the first one refused.
TEST(ControlSocket, AcceptsOnlyShortValidText) {
    EXPECT_TRUE(ControlSocket::validateRequest("say zel listen").ok());
    EXPECT_TRUE(ControlSocket::validateRequest("say caf\xC3\xA9\tx").ok());
    EXPECT_FALSE(ControlSocket::validateRequest("say caf\xE9").ok());
    // The length 7 is given so the embedded NUL stays in the string instead of ending it.
    EXPECT_FALSE(ControlSocket::validateRequest(std::string("say a\0b", 7)).ok());
    EXPECT_FALSE(ControlSocket::validateRequest("say a\rb").ok());
    EXPECT_TRUE(
        ControlSocket::validateRequest(std::string(ControlSocket::maxRequestBytes, 'a')).ok());
    EXPECT_FALSE(
        ControlSocket::validateRequest(std::string(ControlSocket::maxRequestBytes + 1, 'a')).ok());
}
