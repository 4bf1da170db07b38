#pragma once
// The one track-and-session object: a two-level tile grid, placed objects, checkpoint lines,
// the racing line, the pit lane and the walls, plus the session state that the car, race,
// drawing and editor code share. The grid cells are made once and overwritten in place.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image_handle.h"
#include "track/edit_pointer.h"
#include "track/tile_set.h"

class TWeather;

// Session modes (TTrack::mode).
inline constexpr int CMODE_NONE = 0;
inline constexpr int CMODE_EDITOR = 1;
inline constexpr int CMODE_DRIVING = 2;
inline constexpr int CMODE_REPLAY = 3;
inline constexpr int CMODE_PAUSED = 4;
inline constexpr int CMODE_PITSTOP = 5;
inline constexpr int CMODE_EDITORMENU = 6;

// Race states (TTrack::racestatus).
inline constexpr int CRACE_GRID = 0;
inline constexpr int CRACE_RUNNING = 1;
inline constexpr int CRACE_PRACTICE = 2;
inline constexpr int CRACE_QUALIFYING = 3;

// Record tags of the track file.
inline constexpr int CTRK_OBJECT = 1;
inline constexpr int CTRK_WAYLINE = 2;
inline constexpr int CTRK_WAYPOINT = 3;
inline constexpr int CTRK_PITPOINT = 4;
inline constexpr int CTRK_WALLPOINT = 5;

inline constexpr int kTrackW = 30;
inline constexpr int kTrackH = 24;
inline constexpr int kTrackLevels = 2;

// A grid cell, or a placed object (then parentx/parenty hold its world position).
class TTileData {
public:
    int id = -1;
    int rotation = 0;
    int parentx = -1;
    int parenty = -1;
};

// A point of the racing line, the pit lane or a wall.
class TWayPoint {
public:
    int id = 0;
    int x = -1;
    int y = -1;
    static std::shared_ptr<TWayPoint> Create(int id, int x, int y);
    // 1 when the other's id is smaller, else -1 (never 0).
    int Compare(const TWayPoint &other) const { return other.id < id ? 1 : -1; }
};

// A checkpoint line; x2/y2 stay -1 until the editor sets the second end.
class TWayLine {
public:
    int id = 0;
    int x1 = -1;
    int y1 = -1;
    int x2 = -1;
    int y2 = -1;
    static std::shared_ptr<TWayLine> Create(int id, int x1, int y1);
    int Compare(const TWayLine &other) const { return other.id < id ? 1 : -1; }
};

using TTileDataRef = std::shared_ptr<TTileData>;
using TWayPointRef = std::shared_ptr<TWayPoint>;
using TWayLineRef = std::shared_ptr<TWayLine>;
using WayPointList = std::vector<TWayPointRef>;

class TTrack {
public:
    int id = 0;
    gfx::ImageRef img;
    std::string name;
    int mode = CMODE_NONE;
    int racestatus = CRACE_GRID;
    int editing = 0;
    int racestarttime = 0;
    int gridstarttime = 0;
    int rnd_racestart = 0;
    int totallaps = 0;
    int timelimit = 0;
    int laprecord = 0;
    int lapholder = 0;
    int playerlaprecord = 0;
    // The three above are the save's: false when the save refused their read at the load
    // (another program held it), so they are zeros of our own that must not be stored over it.
    bool recordsRead = true;
    float scale = 1.0f;
    float mastertilesize = 256.0f;
    float tilesize = 256.0f;
    int obgrid = 2;
    int trackw = kTrackW;
    int trackh = kTrackH;
    int mapoffsetx = 0;
    int mapoffsety = 0;
    std::unique_ptr<TTileSet> tileset;
    int editlevel = 1;
    // [level][column][row]
    std::array<std::array<std::array<TTileData, kTrackH>, kTrackW>, kTrackLevels> tile_level;
    std::vector<TTileDataRef> l_objects;
    std::vector<TWayLineRef> l_waylines;
    WayPointList l_waypoints;
    WayPointList l_pitwaypoints;
    WayPointList l_wallpoints;
    // Moves on at every change to l_wallpoints (an editor operation, a load, a clear), so what
    // is built from the walls, the cars' wall grid, is built again only when they changed. Code
    // that changes the list in any other way calls WallsEdited. The numbers are counted over
    // every track object of the run, so a new track never shows an old one's number.
    uint64_t wallsVersion = 0;
    int currentrot = 0;
    float lightsalpha = 0.0f;
    int pitstop_op = 1;
    float pitstop_fuel = 1.0f;
    int pitstop_tyre = 1;
    int pitstop_kers = 1;

    static std::shared_ptr<TWeather> weather;

    TTrack();
    ~TTrack();
    TTrack(const TTrack &) = delete;
    TTrack &operator=(const TTrack &) = delete;

    // Makes the track with its tile set (loaded from the install folder) and the weather.
    static std::unique_ptr<TTrack> Create();
    // The same without reading any picture: for tools and tests that bring their own tile set.
    static std::unique_ptr<TTrack> CreateWithTileSet(std::unique_ptr<TTileSet> tiles);

    // Editor: tiles and objects.
    int PlaceTile(const EditPointer &pointer);
    int DeleteTile(int x, int y);
    int GetClosestOb(int x, int y) const;

    // Editor: points and lines.
    int PlaceWayPoint(WayPointList &list, const EditPointer &pointer);
    int DeleteWayPoint(WayPointList &list);
    // The Delete key: the whole list goes.
    void ClearWayPoints(WayPointList &list);
    // The point of the list nearest the world position (x, y), the earlier of a tie; null for
    // an empty list.
    TWayPointRef GetNearestWaypoint(float x, float y, const WayPointList &list) const;
    // The checkpoint line end nearest the world position (x, y); the outputs stay without lines.
    int GetNearestWayLineXY(float x, float y, int &outx, int &outy) const;
    // The nearest line end moves to the world position (x, y), truncated.
    int MoveNearestWayLineXY(float x, float y);
    int PlaceWayline(const EditPointer &pointer);
    int DeleteWayline();

    // Files.
    int SaveTrack(const std::string &trackName);
    int LoadTrack(const std::string &trackName, int trackId);

    // Lookup with wrap-around: the first point in list order whose id is n or more, else the
    // first point of the list. Every car asks it for its racing line in every step, so the
    // racing line and the pit lane answer from an index; any other list is walked.
    TWayPointRef GetWayPoint(int n, const WayPointList &list) const;
    TWayLineRef GetWayLine(int n) const;
    // Tells the index that the racing line or the pit lane changed. The editor's edits, loading
    // and clearing call it. A list that grows, shrinks, moves in memory or is copied over whole
    // is noticed without it; code that changes single points' ids or swaps single points of
    // those lists by hand must call it.
    void WayPointsEdited() { ++waypointedits_; }

    // Every cell empty and the five lists empty.
    void ClearTrack();
    // Gives the walls a new wallsVersion.
    void WallsEdited();

private:
    // A point of the list came or went: the racing-line index, and the wall grid when these are
    // the walls, look again.
    void PointsCameOrWent(const WayPointList &list);
    // The racing line's or the pit lane's points as they stood when indexed.
    struct WayPointIndex {
        const TWayPointRef *data = nullptr;
        size_t size = 0;
        unsigned edits = 0;
        bool built = false;
        // The ids run 1, 2, 3... in list order, so point n is at place n - 1.
        bool counting = false;
        // The highest id up to each place: the first point with an id of n or more is the first
        // place whose highest id reaches n, whatever order the ids come in.
        std::vector<int> highest;
        // Each place's point and id when indexed, to notice a list changed by hand at the
        // place an answer comes from.
        std::vector<const TWayPoint *> points;
        std::vector<int> ids;

        void Build(const WayPointList &list, unsigned editCount);
        // The place of the answer for n; the list's size when no id reaches n.
        size_t Find(int n) const;
    };
    mutable WayPointIndex racingindex_;
    mutable WayPointIndex pitindex_;
    unsigned waypointedits_ = 0;
};

// The one track of the run.
extern std::unique_ptr<TTrack> track;
