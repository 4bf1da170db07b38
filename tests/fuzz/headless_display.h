#pragma once
// Readers that make pictures (fonts, skins, tile sets) need a display to make them on; the
// recording backend stands in for one, with no window and no GL.
#include <memory>

#include "platform/graphics.h"
#include "platform/recording_backend.h"

namespace kvfuzz {

inline void OpenRecordingDisplay() {
    static const bool opened = [] {
        gfx::SetBackend(std::make_unique<gfx::RecordingBackend>());
        return gfx::OpenDisplay(800, 600);
    }();
    (void)opened;
}

} // namespace kvfuzz
