#pragma once
// The scroll bar's bar and the slider's knob are one skin picture per direction: two end caps
// of 3 pixels and a middle stretched between them, 15 pixels across.
#include <array>

#include "platform/graphics.h"

// 0 top, 1 bottom, 2 middle (from vscrollbar.png); 3 left, 4 right, 5 middle (hscrollbar.png).
using BarSlices = std::array<gfx::ImageRef, 6>;

// A picture that is missing or too small leaves its slices empty.
void CutBarSlices(BarSlices &slices);
// Draws a bar from `start` to `start + length` along its axis, with its edge at `across` and
// `thickness` wide across the axis, in the current colour and alpha.
void DrawBarSlices(const BarSlices &slices, bool vertical, float across, float start, float length, float thickness);
