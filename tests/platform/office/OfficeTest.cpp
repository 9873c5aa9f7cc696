#include "platform/office/Office.h"

#include <gtest/gtest.h>

TEST(Office, HeaderCompiles) { SUCCEED(); }
