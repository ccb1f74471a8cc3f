#pragma once
// The preview scenes' tests: an app of 640 × 360 on a data folder of the test's own, headless
// or drawn offscreen, and a session that starts and ends fresh.
#include <gtest/gtest.h>

#include "engine/app/AppConfig.hpp"
#include "tests/support/Scratch.hpp"
#include "tests/support/Session.hpp"

inline eng::AppConfig previewConfig(bool headless) {
    eng::AppConfig c;
    c.headless = headless;
    c.width = 640;
    c.height = 360;
    c.dataDir = (hatchling::test::scratch() / "data").string();
    return c;
}

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest() { hatchling::test::resetSession(); }
    ~PreviewTest() override { hatchling::test::resetSession(); }
};
