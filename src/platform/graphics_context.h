#pragma once
// The drawing layer's one shared context, used by the files of the layer itself.
#include <memory>
#include <string>

#include "platform/graphics.h"
#include "platform/graphics_backend.h"
#include "platform/texture_atlas.h"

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
    bool batching = true;
    bool unpaced = false;
    bool warmUpLater = false;
    long flips = 0;
    TextureAtlas atlas;
    unsigned atlasGeneration = 0; // the generation the atlas pages belong to

    ~Context();
};

// Null once the program is shutting down, so pictures freed late never touch a dead backend.
Context *Ctx();
// The shared textures of the current backend; null without a context.
TextureAtlas *Atlas();

} // namespace gfx::detail
