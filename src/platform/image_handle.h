#pragma once
// The picture and font handles that model code keeps without drawing anything: a track's tiles
// and its overview, a team's badge, the shop's pictures, the loaders' results. Only code that
// draws includes platform/graphics.h; holding, copying or comparing a handle needs no more.
#include <memory>
#include <string_view>

namespace gfx {

class Image;
using ImageRef = std::shared_ptr<Image>;
class Font;
using FontRef = std::shared_ptr<Font>;

// A picture's size in pixels (0 for none): the editor sizes a tile's footprint by it.
int ImageWidth(const ImageRef &image);
int ImageHeight(const ImageRef &image);

// A one-frame picture, masked and filtered as every picture model code keeps (a team's badge, a
// track's tiles); null when it cannot be read. The graphics part of the platform decodes it; a
// program built without graphics (the headless model tests) links platform/no_graphics.cpp
// instead, where there are no pictures and every size is 0.
ImageRef LoadPicture(std::string_view url);
// The same picture for one that may go long undrawn: the file is decoded now only to see that
// it reads, and again when the picture is first drawn or its pixels are asked for.
ImageRef LoadPictureOnDemand(std::string_view url);

} // namespace gfx
