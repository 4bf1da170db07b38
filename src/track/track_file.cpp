/*
 * Turns a track into the bytes of a track file and back, and saves it under the player's folder.
 * SaveTrack checks the name, asks before replacing a file, then writes what EncodeTrack returns.
 * On loading, TrackDataIsWhole walks the records without touching a track, and DecodeTrack then
 * overwrites one in place. The record layout is spelt out in the encoder, the decoder and the
 * whole-file check, so a new tag or field has to go into all three together.
 */
#include "track/track_file.h"

#include <cstdint>

#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"
#include "track/track.h"
#include "track/track_hooks.h"

namespace {

// Goes through unsigned so the shifts are the same for negative values: 258 becomes the bytes 02
// 01 00 00, and -1 becomes four FF bytes.
void PutInt(std::vector<unsigned char> &out, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<unsigned char>((u >> (8 * i)) & 0xFF));
}

// A cursor over bytes it does not own, so the data must outlive it. Int does no bounds check of
// its own: callers ask Has first, which also keeps pos_ from passing size_ and the subtraction in
// Has from wrapping.
class Reader {
public:
    Reader(const unsigned char *data, size_t size) : data_(data), size_(size) {}
    bool Has(size_t ints) const { return size_ - pos_ >= ints * 4; }
    int32_t Int() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i)
            u |= static_cast<uint32_t>(data_[pos_ + static_cast<size_t>(i)]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(u);
    }

private:
    const unsigned char *data_;
    size_t size_;
    size_t pos_ = 0;
};

bool InGrid(int x, int y) {
    return x >= 0 && y >= 0 && x < kTrackW && y < kTrackH;
}

} // namespace

std::vector<unsigned char> EncodeTrack(const TTrack &t) {
    std::vector<unsigned char> out;
    // Record sizes include the tag: 20 bytes is a tag and four integers, 24 a tag and five, 16 a
    // tag and three.
    out.reserve(kTrackGridBytes + 20 * t.l_objects.size() + 24 * t.l_waylines.size() +
                16 * (t.l_waypoints.size() + t.l_pitwaypoints.size() + t.l_wallpoints.size()));
    for (const auto &level : t.tile_level)
        for (const auto &column : level)
            for (const TTileData &cell : column) {
                PutInt(out, cell.id);
                PutInt(out, cell.rotation);
                PutInt(out, cell.parentx);
                PutInt(out, cell.parenty);
            }
    for (const TTileDataRef &o : t.l_objects) {
        PutInt(out, CTRK_OBJECT);
        PutInt(out, o->id);
        PutInt(out, o->rotation);
        PutInt(out, o->parentx);
        PutInt(out, o->parenty);
    }
    for (const TWayLineRef &l : t.l_waylines) {
        PutInt(out, CTRK_WAYLINE);
        PutInt(out, l->id);
        PutInt(out, l->x1);
        PutInt(out, l->y1);
        PutInt(out, l->x2);
        PutInt(out, l->y2);
    }
    const std::pair<int, const WayPointList *> groups[] = {
        {CTRK_WAYPOINT, &t.l_waypoints}, {CTRK_PITPOINT, &t.l_pitwaypoints}, {CTRK_WALLPOINT, &t.l_wallpoints}};
    for (const auto &[tag, list] : groups)
        for (const TWayPointRef &p : *list) {
            PutInt(out, tag);
            PutInt(out, p->id);
            PutInt(out, p->x);
            PutInt(out, p->y);
        }
    return out;
}

namespace {

// Returns early at a record the data ends inside, with what was read so far in place.
void DecodeInto(TTrack &t, const unsigned char *data, size_t size) {
    Reader in(data, size);
    for (auto &level : t.tile_level)
        for (auto &column : level)
            for (TTileData &cell : column) {
                // Cleared before the length check, and the loop goes on after the data runs out,
                // so a reused track keeps no cells of the one it held before.
                cell = TTileData{};
                if (!in.Has(4))
                    continue;
                cell.id = in.Int();
                cell.rotation = in.Int();
                cell.parentx = in.Int();
                cell.parenty = in.Int();
                if (cell.id < -1)
                    cell.id = -1;
                // Both at -1 means no parent and passes. Otherwise one bad coordinate drops the
                // whole link: a parent of 3,-1 becomes -1,-1, so later code never indexes the grid
                // with half a link.
                if ((cell.parentx != -1 || cell.parenty != -1) && !InGrid(cell.parentx, cell.parenty)) {
                    cell.parentx = -1;
                    cell.parenty = -1;
                }
            }
    t.l_objects.clear();
    t.l_waylines.clear();
    t.l_waypoints.clear();
    t.l_pitwaypoints.clear();
    t.l_wallpoints.clear();
    t.WayPointsEdited();
    size_t records = 0;
    while (in.Has(1)) {
        const int tag = in.Int();
        const bool known = tag == CTRK_OBJECT || tag == CTRK_WAYLINE || tag == CTRK_WAYPOINT || tag == CTRK_PITPOINT ||
                           tag == CTRK_WALLPOINT;
        // Only known tags count towards the limit, and the count rises before the record is read,
        // so an object dropped for its negative id uses up a place too.
        if (known && ++records > kMaxTrackRecords) {
            sys::LogLine("Track file holds more than " + std::to_string(kMaxTrackRecords) +
                         " records; the rest are ignored");
            return;
        }
        switch (tag) {
        case CTRK_OBJECT: {
            if (!in.Has(4))
                return;
            auto o = std::make_shared<TTileData>();
            o->id = in.Int();
            o->rotation = in.Int();
            o->parentx = in.Int();
            o->parenty = in.Int();
            // The fields are read even for an object that is not kept, so the reader stands at the
            // next tag.
            if (o->id > -1)
                t.l_objects.push_back(std::move(o));
            break;
        }
        case CTRK_WAYLINE: {
            if (!in.Has(5))
                return;
            auto l = std::make_shared<TWayLine>();
            l->id = in.Int();
            l->x1 = in.Int();
            l->y1 = in.Int();
            l->x2 = in.Int();
            l->y2 = in.Int();
            t.l_waylines.push_back(std::move(l));
            break;
        }
        case CTRK_WAYPOINT:
        case CTRK_PITPOINT:
        case CTRK_WALLPOINT: {
            if (!in.Has(3))
                return;
            auto p = std::make_shared<TWayPoint>();
            p->id = in.Int();
            p->x = in.Int();
            p->y = in.Int();
            // The three kinds of point share one layout, and only the tag decides which list
            // receives them.
            WayPointList &list =
                tag == CTRK_WAYPOINT ? t.l_waypoints : (tag == CTRK_PITPOINT ? t.l_pitwaypoints : t.l_wallpoints);
            list.push_back(std::move(p));
            break;
        }
        default:
            // An unknown tag carries nothing we know how to skip; the next integer is the next tag.
            break;
        }
    }
}

} // namespace

// The decoding is a separate function because it returns from several places; this way WallsEdited
// runs after each of them, once the wall list has its final content.
void DecodeTrack(TTrack &t, const unsigned char *data, size_t size) {
    DecodeInto(t, data, size);
    t.WallsEdited();
}

bool TrackDataIsWhole(const unsigned char *data, size_t size) {
    // The minimum size must be tested before the grid is subtracted below, or the unsigned size
    // would wrap. The remainder test catches one to three stray bytes, which the loop would pass
    // over because Has(1) is false for them.
    if (size < kTrackGridBytes || size % 4 != 0)
        return false;
    Reader in(data + kTrackGridBytes, size - kTrackGridBytes);
    while (in.Has(1)) {
        size_t fields = 0;
        switch (in.Int()) {
        case CTRK_OBJECT:
            fields = 4;
            break;
        case CTRK_WAYLINE:
            fields = 5;
            break;
        case CTRK_WAYPOINT:
        case CTRK_PITPOINT:
        case CTRK_WALLPOINT:
            fields = 3;
            break;
        default:
            // The reader passes over a tag it does not know, one integer at a time.
            break;
        }
        // With 20 bytes after the grid and a line tag first, 16 bytes remain where five integers
        // need 20, so the file is refused. An unknown tag leaves fields at 0, which passes.
        if (!in.Has(fields))
            return false;
        for (size_t i = 0; i < fields; ++i)
            in.Int();
    }
    return true;
}

// Accepts an empty name, so a caller that needs one tests for it separately, as SaveTrack does.
// Two dots in a row are refused anywhere, even in "a..b".
bool IsSafeTrackName(std::string_view name) {
    if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos)
        return false;
    if (name == "." || name.find("..") != std::string_view::npos)
        return false;
    // Control characters (a line break, a zero byte) can be neither shown nor typed back.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

// Returns 0 once the file is written, and -1 for a bad name, a declined overwrite or a failed
// write.
int TTrack::SaveTrack(const std::string &trackName) {
    TrackHooks &hooks = GetTrackHooks();
    if (trackName.empty() || !IsSafeTrackName(trackName)) {
        hooks.doMessage("CMESSAGE_TRACKNAMEINVALID", 0, trackName);
        return -1;
    }
    const std::string path = gSaveloc + "Tracks/" + trackName + ".trk";
    // The question is put only when a regular file already has this name, and any answer but the
    // first button leaves that file as it is.
    if (io::FileType(path) == io::FILETYPE_FILE && hooks.doMessage("CMESSAGE_OVERWRITETRACK", 1, trackName) != 1)
        return -1;
    const std::vector<unsigned char> bytes = EncodeTrack(*this);
    if (!io::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()))) {
        sys::LogLine("SaveTrack: cannot write " + path);
        hooks.doMessage("CMESSAGE_TRACKNOTSAVED", 0, trackName);
        return -1;
    }
    return 0;
}
