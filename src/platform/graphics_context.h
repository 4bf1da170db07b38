#pragma once
// The drawing layer's one shared context, used by the files of the layer itself.
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/graphics_backend.h"

namespace gfx::detail {

struct Context {
    std::unique_ptr<Backend> backend;
    DrawState state;
    std::string title = "Korvane";
    int displayWidth = 0, displayHeight = 0;
    int virtualWidth = 0, virtualHeight = 0;
    int autoFlags = MASKEDIMAGE | FILTEREDIMAGE;
    bool autoMidHandle = false;
    unsigned generation = 1;

    ~Context();
};

// Null once the program is shutting down, so pictures freed late never touch a dead backend.
Context *Ctx();

} // namespace gfx::detail
