#pragma once
// The shipped skin on the real display, loaded for each test and dropped after it. A test may
// change the display's size; the next suites expect theirs back, settled.
#include <optional>

#include "platform/graphics.h"
#include "scenes.h"
#include "support/gl_fixture.h"

namespace kvtest {

class ShippedSkinDisplayTest : public GlDisplayTest {
protected:
    void SetUp() override {
        GlDisplayTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        skin_.emplace();
    }
    void TearDown() override {
        skin_.reset();
        if (gfx::DisplayOpen() && (gfx::DisplayWidth() != kWidth || gfx::DisplayHeight() != kHeight)) {
            scenes::OpenSettledDisplay(kWidth, kHeight);
        }
    }

    std::optional<scenes::ShippedSkin> skin_;
};

} // namespace kvtest
