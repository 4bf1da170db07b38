#pragma once
// The picture and font handles that model code keeps without drawing anything: a track's tiles
// and its overview, a team's badge, the shop's pictures, the loaders' results. Only code that
// draws includes platform/graphics.h; holding, copying or comparing a handle needs no more.
#include <memory>

namespace gfx {

class Image;
using ImageRef = std::shared_ptr<Image>;
class Font;
using FontRef = std::shared_ptr<Font>;

// A picture's size in pixels (0 for none): the editor sizes a tile's footprint by it.
int ImageWidth(const ImageRef &image);
int ImageHeight(const ImageRef &image);

} // namespace gfx
