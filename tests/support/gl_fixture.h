#pragma once
// Display fixtures for drawing tests.
//
//   class MyTest : public kvtest::GlDisplayTest {};   // a real 800x600 GL display (needs X)
//   ExpectPixel(10, 20, 255, 0, 0);                     // reads the back buffer
//
//   class MyTest : public kvtest::RecordingDisplayTest {};  // no display: every call recorded
//   Recorder().Calls()
//
// Both reset the draw state and the image defaults before each test.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/graphics.h"
#include "platform/recording_backend.h"

namespace kvtest {

// Puts the draw state and the image defaults back to those of a freshly opened display.
void ResetDrawState(int width, int height);

class GlDisplayTest : public ::testing::Test {
public:
    static constexpr int kWidth = 800, kHeight = 600;

protected:
    // Opened once per suite; the window stays open for the suite's tests.
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;

    // Draws are complete once pixels are read back.
    static uint32_t PixelAt(int x, int y);
    static void ExpectPixel(int x, int y, int r, int g, int b, int tolerance = 2);
    static bool DisplayAvailable();
};

class RecordingDisplayTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    gfx::RecordingBackend &Recorder() { return *recorder_; }

private:
    gfx::RecordingBackend *recorder_ = nullptr;
};

} // namespace kvtest
