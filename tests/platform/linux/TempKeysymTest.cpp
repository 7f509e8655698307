// Temporary: the new key table against the old keysyms.
#include "platform/api/KeyCodes.h"
#include "platform/linux/MacKeyCodes.h"
#include <gtest/gtest.h>
TEST(TempKeysymEquivalence, EveryCodeMatchesTheOldTable) {
    using namespace tessavane;
    for (int code = -2; code < 140; ++code)
        EXPECT_EQ(desktop::MacKeyCodes::keysymOf(code), platform::KeyCodes::keysym(code)) << code;
}
