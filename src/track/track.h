#pragma once
// The one track-and-session object: a two-level tile grid, placed objects, checkpoint lines,
// the racing line, the pit lane and the walls, plus the session state that the car, race,
// drawing and editor code share. The grid cells are made once and overwritten in place.
#include <array>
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
    TWayPointRef GetNearestWaypoint(int x, int y, const WayPointList &list, int screen) const;
    int GetNearestWayLineXY(int x, int y, int &outx, int &outy, int screen) const;
    int MoveNearestWayLineXY(int x, int y);
    int PlaceWayline(const EditPointer &pointer);
    int DeleteWayline();

    // Files.
    int SaveTrack(const std::string &trackName);
    int LoadTrack(const std::string &trackName, int trackId);

    // Lookup with wrap-around.
    TWayPointRef GetWayPoint(int n, const WayPointList &list) const;
    TWayLineRef GetWayLine(int n) const;

    // Every cell empty and the five lists empty.
    void ClearTrack();
};

// The one track of the run.
extern std::unique_ptr<TTrack> track;
