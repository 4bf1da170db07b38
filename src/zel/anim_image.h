#pragma once
// Sprite sheets: a picture cut into equal cells drawn one at a time, and frame lists.
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics.h"

class zel_TAnimImage {
public:
    gfx::ImageRef Image;
    int width = 0, height = 0;
    // Texture coordinates of each cell, as fractions of the picture padded to powers of two.
    std::vector<float> u0, v0, u1, v1;
    int originX = 0, originY = 0;

    // nullptr when the picture does not load.
    static std::shared_ptr<zel_TAnimImage> Load(const std::string &url, float cellWidth, float cellHeight, int originX,
                                                int originY, int flags);
    static float Pow2Size(int n);
    static void Free(zel_TAnimImage &anim) { anim.Image.reset(); }
    // A frame outside the cells draws nothing.
    void Draw(float x, float y, float w, float h, int frame, int flipX, int flipY) const;
    int Frames() const { return static_cast<int>(u0.size()); }
};

class zel_TAnimFrame {
public:
    int gFrame = 0;
    float gTime = 0;
};

class zel_TAnimation {
public:
    std::vector<zel_TAnimFrame> gFrames;
    int gStart = 0;

    static std::shared_ptr<zel_TAnimation> Create() { return std::make_shared<zel_TAnimation>(); }
    void AddFrame(int frame, float time) { gFrames.push_back({frame, time}); }
    void SetStart(int start) { gStart = start; }
    // 0 for an index outside the frames.
    float FrameTime(int i) const;
    int GetFrame(int i) const;
    int NextFrame(int i) const;
};
