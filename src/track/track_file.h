#pragma once
// The track file: no header; a grid of 1,440 cells of four little-endian 32-bit integers (level,
// then column, then row fastest), then tagged records up to the end of the file.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TTrack;

inline constexpr size_t kTrackGridBytes = 23040;
// The most records (objects, lines and points together) a track file may hold. A big built-in
// track has under 3,000; a file claiming more is damaged or hostile and stops being read there.
inline constexpr size_t kMaxTrackRecords = 100000;

// The most bytes a track file may hold: its grid and the most records, each at the largest
// record's size (a wall line's tag and five integers). A larger file is refused unread.
inline constexpr size_t kMaxTrackFileBytes = kTrackGridBytes + kMaxTrackRecords * 24;

std::vector<unsigned char> EncodeTrack(const TTrack &t);
// Overwrites the cells in place and refills the five lists. A file shorter than the grid leaves
// the unread cells empty; a file ending inside a record stops at the last whole record; a parent
// link outside the grid reads as none; records past kMaxTrackRecords are dropped and logged.
// Never reads past `size`.
void DecodeTrack(TTrack &t, const unsigned char *data, size_t size);
// Whether the data is a whole track file: the full grid, then only whole records and no bytes
// left over. Loading refuses any other file rather than showing what was left of it.
bool TrackDataIsWhole(const unsigned char *data, size_t size);
// A name from outside (online host, replay, editor field) may name only a file in its folder:
// no separators, no "..", not "." itself, and no control character.
bool IsSafeTrackName(std::string_view name);
