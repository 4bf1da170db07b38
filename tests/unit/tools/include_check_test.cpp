// The include check on a small tree of its own: a map whose rows list exactly the folders each
// folder includes, and the ways a tree or a map can leave it.
#include <gtest/gtest.h>

#include "include_check.h"
#include "link_check.h"
#include "support/temp_folder.h"

namespace {

// Tests two checks on which part of a program may use which: one holds the `#include` lines of a
// source tree against a folder map written as tables, the other holds the symbols that libraries
// take against the libraries they list. The include tests write small files into a temporary
// folder, parse a map from a string and mostly compare the returned problems word for word, an
// empty list being a pass. The link tests need no files: they fill library records by hand or from
// `nm` text. In both, a tree or a set of libraries that passes differs from a failing one by a
// single change, so the change alone explains the problem.
const char *const kMap = R"(# Map
| folder | subsystem | includes |
|---|---|---|
| `platform` | bottom | — |
| `zel` | GUI toolkit | `platform` |
| `track` | tracks | `platform` |
| `car` | cars | `track` |
| `car/surroundings` | around a car | `car`, `track` |
| `casino` | casino | `zel` |
| `frontend` | front end | `casino`, `zel` |
| `main.cpp` | entry | `car/surroundings`, `frontend` |
)";

const char *const kCar = "#include \"track/track.h\"\n#include <vector>\n";
// "slots.h" names no folder, so it belongs to the folder of the including file, and a folder needs
// no row entry for itself. No such header is written to the tree: the name alone is judged.
const char *const kSlots = "#include \"zel/gadget.h\"\n#include \"slots.h\"\n";

// Every folder a row lists must be included by some file of that folder, or the check reports the
// row. A file added or trimmed here therefore has to stay in step with kMap, in both directions.
struct Tree {
    kvtest::TempFolder dir;
    include_check::FolderMap map = include_check::ReadFolderMap(kMap);
    Tree() {
        dir.Write("src/platform/files.h", "#pragma once\n");
        dir.Write("src/zel/gadget.cpp", "#include \"zel/gadget.h\"\n#include \"platform/files.h\"\n");
        dir.Write("src/track/track.cpp", "#include \"track/track.h\"\n#include \"platform/files.h\"\n");
        dir.Write("src/car/car.cpp", kCar);
        dir.Write("src/car/surroundings/terrain.cpp",
                  "#include \"car/car.h\"\n#include \"track/track.h\"\n#include \"near.h\"\n");
        dir.Write("src/casino/slots.cpp", kSlots);
        dir.Write("src/frontend/start.cpp", "#include \"casino/slots.h\"\n#include \"zel/gadget.h\"\n");
        // `main.cpp` lies directly in src/, in no folder, so its map row names the file itself.
        dir.Write("src/main.cpp", "#include \"car/surroundings/terrain.h\"\n#include \"frontend/start.h\"\n");
    }
    // The root handed over is src/, which is why the problems name files as `car/car.cpp` and not
    // `src/car/car.cpp`.
    std::vector<std::string> Check() const { return include_check::CheckTree(map, dir.Path("src")); }
};

TEST(IncludeCheck, ATreeThatIncludesExactlyItsRowsPasses) {
    Tree tree;
    EXPECT_TRUE(tree.map.errors.empty());
    // Reachable follows the rows all the way down and counts the start itself: `car` lists
    // `track`, `track` lists `platform`, which gives three names. Permission to include goes by
    // the direct row alone, as the case "the platform through the track" below shows.
    EXPECT_EQ(include_check::Reachable(tree.map, "car"), (std::set<std::string>{"car", "track", "platform"}));
    EXPECT_TRUE(tree.Check().empty());
}

TEST(IncludeCheck, APlantedIncludeOutsideItsRowFailsUntilItIsRemoved) {
    struct Case {
        const char *what;
        const char *file;
        const char *planted;
        const char *original;
        const char *problem;
    };
    // The relative names are resolved before an owner is looked up. From car/car.cpp,
    // "../platform/files.h" becomes car/../platform/files.h, then platform/files.h, owned by
    // `platform`. The problem still quotes the name as it was written.
    const Case cases[] = {
        {"the GUI toolkit from the car folder", "src/car/car.cpp", "#include \"zel/gadgets/button.h\"\n", kCar,
         "car/car.cpp:3: `car` may not include \"zel/gadgets/button.h\" (folder `zel`)"},
        {"the front end from the casino folder", "src/casino/slots.cpp", "#include \"frontend/start_screen.h\"\n",
         kSlots, "casino/slots.cpp:3: `casino` may not include \"frontend/start_screen.h\" (folder `frontend`)"},
        // What a listed folder includes is not the includer's to use.
        {"the platform through the track", "src/car/car.cpp", "#include \"platform/files.h\"\n", kCar,
         "car/car.cpp:3: `car` may not include \"platform/files.h\" (folder `platform`)"},
        // The longest folder of the map owns a path: the car's sub-folder is not the car's.
        {"a sub-folder above its parent", "src/car/car.cpp", "#include \"car/surroundings/terrain.h\"\n", kCar,
         "car/car.cpp:3: `car` may not include \"car/surroundings/terrain.h\" (folder `car/surroundings`)"},
        // The compiler finds a name beside the including file first: "../" leaves its folder.
        {"the platform named from the car's folder", "src/car/car.cpp", "#include \"../platform/files.h\"\n", kCar,
         "car/car.cpp:3: `car` may not include \"../platform/files.h\" (folder `platform`)"},
        {"the GUI toolkit through the car's own folder", "src/car/car.cpp", "#include \"car/../zel/gadget.h\"\n", kCar,
         "car/car.cpp:3: `car` may not include \"car/../zel/gadget.h\" (folder `zel`)"},
        {"the GUI toolkit named from a sub-folder", "src/car/surroundings/terrain.cpp",
         "#include \"../../zel/gadget.h\"\n", "#include \"car/car.h\"\n#include \"track/track.h\"\n",
         "car/surroundings/terrain.cpp:3: `car/surroundings` may not include \"../../zel/gadget.h\" (folder `zel`)"},
        // A name that leaves src/ on its way names a file of src/ all the same.
        {"the GUI toolkit by a way out of src/ and back", "src/car/car.cpp", "#include \"../../src/zel/gadget.h\"\n",
         kCar, "car/car.cpp:3: `car` may not include \"../../src/zel/gadget.h\" (folder `zel`)"},
        {"the GUI toolkit through another folder and out of src/", "src/car/car.cpp",
         "#include \"track/../../src/zel/gadget.h\"\n", kCar,
         "car/car.cpp:3: `car` may not include \"track/../../src/zel/gadget.h\" (folder `zel`)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        // The planted line is added to the original text and does not replace it. Without the
        // original's includes, the row's own folders would go unused and a second problem would
        // join the one expected.
        tree.dir.Write(c.file, std::string(c.original) + c.planted);
        EXPECT_EQ(tree.Check(), (std::vector<std::string>{c.problem}));
        // Putting the original back in the same tree shows that the problem came from the planted
        // line and that no result is kept from the earlier check.
        tree.dir.Write(c.file, c.original);
        EXPECT_TRUE(tree.Check().empty());
    }
}

TEST(IncludeCheck, ARowNamingAFolderItsFilesDoNotIncludeIsReported) {
    Tree tree;
    // car.cpp is the only file owned by `car`. The terrain file still includes "track/track.h",
    // but it belongs to `car/surroundings`, so it does not count as a use for the parent's row.
    tree.dir.Write("src/car/car.cpp", "#include <vector>\n");
    EXPECT_EQ(tree.Check(),
              (std::vector<std::string>{"folder map: `car` lists `track`, which none of its files includes"}));
}

TEST(IncludeCheck, UnlistedFoldersBrokenRowsAndCyclesAreReported) {
    Tree tree;
    // The file is reported once, without a line number: with no row there is nothing to hold its
    // include of the platform against.
    tree.dir.Write("src/leaderboard/board.cpp", "#include \"platform/files.h\"\n");
    EXPECT_EQ(tree.Check(),
              (std::vector<std::string>{"leaderboard/board.cpp: its folder has no row in the folder map"}));

    // `cars` has no row, so the map is refused while it is read, before any tree is looked at. The
    // text has no heading lines either, and the one error is about the name.
    include_check::FolderMap broken = include_check::ReadFolderMap("| `race` | rules | `cars` |\n");
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("`cars`"), std::string::npos);

    // race leads to car, car to track and track back to race, so every listed name has a row and
    // only the loop is wrong. The test reads the first error and leaves open how many there are.
    include_check::FolderMap cycle = include_check::ReadFolderMap("| `race` | rules | `car` |\n"
                                                                  "| `car` | cars | `track` |\n"
                                                                  "| `track` | tracks | `race` |\n");
    ASSERT_FALSE(cycle.errors.empty());
    EXPECT_NE(cycle.errors[0].find("reach each other"), std::string::npos) << cycle.errors[0];
}

// The platform's media part has a row of its own: a folder whose row does not list it may not
// include its headers, nor the system headers it wraps, and a model library may not reach them
// even through a header of a folder whose row may.
const char *const kPartsMap = R"(| folder | subsystem | includes |
|---|---|---|
| `platform` | files | — |
| `platform/media` | drawing | `platform` |
| `config` | settings | `platform`, `platform/media` |
| `car` | cars | `platform`, `config` |

| part | files | system headers |
|---|---|---|
| `platform/media` | `platform/graphics`, `platform/keys.h` | `SDL.h`, `SDL_video`, `SDL2/`, `GL/` |
)";

// The media files lie in src/platform beside the plain ones; only the second table of the map sets
// them apart. As in Tree, the files use each listed folder at least once, so the untouched tree
// passes.
struct PartsTree {
    kvtest::TempFolder dir;
    include_check::FolderMap map = include_check::ReadFolderMap(kPartsMap);
    PartsTree() {
        dir.Write("src/platform/files.cpp", "#include \"platform/files.h\"\n");
        // This file falls to `platform/media` by the beginning of its name. That lets it include
        // <SDL.h>, which its own part claims, and its include of "platform/files.h" is what uses
        // the `platform` entry of the media row.
        dir.Write("src/platform/graphics.cpp",
                  "#include \"platform/graphics.h\"\n#include \"platform/files.h\"\n#include <SDL.h>\n");
        dir.Write("src/config/tuning.h", "#include \"platform/files.h\"\n");
        dir.Write("src/config/tuning.cpp", "#include \"tuning.h\"\n");
        // The only file of `config` that uses the media. No file written here includes it, so the
        // cases below decide who reaches the media through it.
        dir.Write("src/config/drawing.h", "#include \"platform/graphics.h\"\n");
        dir.Write("src/car/car.cpp", "#include \"config/tuning.h\"\n#include \"platform/files.h\"\n");
    }
};

TEST(IncludeCheck, TheMediaPartIsRefusedToRowsWithoutItAndToModelLibraries) {
    PartsTree tree;
    ASSERT_TRUE(tree.map.errors.empty());
    // The entries of the parts table match as beginnings of a path: `platform/graphics` takes in
    // graphics.cpp, while `platform/keys.h` does not fit keys.cpp, which falls back to the folder
    // `platform`.
    EXPECT_EQ(include_check::OwningFolder(tree.map, "platform/graphics.cpp"), "platform/media");
    EXPECT_EQ(include_check::OwningFolder(tree.map, "platform/keys.h"), "platform/media");
    EXPECT_EQ(include_check::OwningFolder(tree.map, "platform/keys.cpp"), "platform");
    EXPECT_EQ(include_check::SystemHeaderOwner(tree.map, "SDL_video.h"), "platform/media");
    // The name starts with none of `SDL.h`, `SDL_video`, `SDL2/` or `GL/`, so no part owns it, and
    // the answer is the empty string, as for <vector>.
    EXPECT_EQ(include_check::SystemHeaderOwner(tree.map, "SDL_surface.h"), "");
    EXPECT_EQ(include_check::SystemHeaderOwner(tree.map, "vector"), "");
    EXPECT_TRUE(include_check::CheckTree(tree.map, tree.dir.Path("src")).empty());

    struct Case {
        const char *what;
        const char *file;
        const char *text;
        // When set, the file is also held to the rule for model libraries, which follows headers
        // into other headers. When clear, only the file's own includes are held against its row.
        bool model;
        const char *problem; // "" when it passes
    };
    const Case cases[] = {
        {"a media header in a folder whose row lacks it", "car/car.cpp", "#include \"platform/keys.h\"\n", false,
         "car/car.cpp:1: `car` may not include \"platform/keys.h\" (folder `platform/media`)"},
        {"a system media header", "car/car.cpp", "#include <SDL2/SDL.h>\n", false,
         "car/car.cpp:1: `car` may not include <SDL2/SDL.h> (part `platform/media`)"},
        {"the platform's model part including SDL", "platform/files.cpp", "#include <GL/gl.h>\n", false,
         "platform/files.cpp:1: `platform` may not include <GL/gl.h> (part `platform/media`)"},
        {"a screen of a folder whose row lists the media", "config/tuning.cpp", "#include \"drawing.h\"\n", false, ""},
        {"the same screen as a model library's file", "config/tuning.cpp", "#include \"drawing.h\"\n", true,
         "config/tuning.cpp (through config/drawing.h): a model library may not include \"platform/graphics.h\" "
         "(part `platform/media`)"},
        {"a model file reaching the media through another folder's header", "car/car.cpp",
         "#include \"config/tuning.h\"\n#include \"config/drawing.h\"\n#include \"platform/files.h\"\n", true,
         "car/car.cpp (through config/drawing.h): a model library may not include \"platform/graphics.h\" "
         "(part `platform/media`)"},
        {"a model file with a system header no part claims", "car/car.cpp",
         "#include <vector>\n#include \"config/tuning.h\"\n#include \"platform/files.h\"\n", true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PartsTree planted;
        planted.dir.Write(std::string("src/") + c.file, c.text);
        // Only the one named file is checked, by its path below src/. Rows left with unused
        // entries are not reported here, so car.cpp may drop its other includes and still give a
        // single problem.
        std::vector<std::string> problems =
            include_check::CheckLibrary(planted.map, planted.dir.Path("src"), {c.file}, c.model);
        EXPECT_EQ(problems, c.problem[0] ? std::vector<std::string>{c.problem} : std::vector<std::string>{});
    }
}

TEST(LinkCheck, ASymbolFromALibraryTheRowDoesNotListIsRefused) {
    // `nm -P -g` of two archives: the car takes TrackLength (listed) and FileSize (not listed).
    link_check::Library car{"korvane_car", {}, {}, {"korvane_track"}};
    // The objects of an archive are taken together: Helper is undefined in the first and defined
    // in the second, so the library does not need it from outside. The type information symbol and
    // the weak template function end up in neither set.
    link_check::ReadSymbols("libkorvane_car.a[car.cpp.o]:\n"
                            "_Z9CarLengthv T 0 10\n"
                            "_Z11TrackLengthv U\n"
                            "_Z8FileSizev U\n"
                            "_Z6Helperv U\n"
                            "_ZTI7TDriver U\n"
                            "libkorvane_car.a[helper.cpp.o]:\n"
                            "_Z6Helperv T 0 4\n"
                            "_ZNSt6vectorIiE9push_backEi W 0 20\n",
                            car);
    EXPECT_EQ(car.defined, (std::set<std::string>{"_Z9CarLengthv", "_Z6Helperv"}));
    EXPECT_EQ(car.undefined, (std::set<std::string>{"_Z11TrackLengthv", "_Z8FileSizev"}));

    // The track takes FileSize as well, but lists the platform, so only the car is reported below.
    // The fields are the name, the symbols defined, the symbols taken and the libraries listed.
    link_check::Library track{"korvane_track", {"_Z11TrackLengthv"}, {"_Z8FileSizev"}, {"korvane_platform"}};
    link_check::Library platform{"korvane_platform", {"_Z8FileSizev"}, {}, {}};
    EXPECT_EQ(link_check::CheckLinks({car, track, platform}),
              (std::vector<std::string>{"korvane_car takes FileSize() from korvane_platform, which its row of the "
                                        "folder map does not list"}));
    // The symbols stay as they were; the longer list alone clears the problem.
    car.listed.push_back("korvane_platform");
    EXPECT_TRUE(link_check::CheckLinks({car, track, platform}).empty());
}

TEST(LinkCheck, APictureCallComesFromTheMediaOnlyWhenThePlatformLinksItBehindItself) {
    // The platform declares the call and the program answers it: a model library that lists the
    // platform takes it from the media, which it may not list, and a static link finds it there
    // only if the platform links the media after itself, and so after every library that asks.
    const std::string loadPicture = "_ZN3gfx11LoadPictureEv", drawImage = "_ZN3gfx9DrawImageEv";
    link_check::Library model{"korvane_config_model", {}, {loadPicture}, {"korvane_platform"}};
    link_check::Library media{"korvane_platform_media", {loadPicture, drawImage}, {}, {"korvane_platform"}};
    link_check::Library platform{"korvane_platform", {"_Z8FileSizev"}, {}, {}};
    // The record holds the library that declares the calls, the calls, and the libraries linked
    // behind it to answer them. With the last one empty, the call is refused and the problem adds
    // the reason in brackets.
    link_check::Calls pictures{"korvane_platform", {loadPicture}, {}};
    EXPECT_EQ(link_check::CheckLinks({model, media, platform}, {pictures}),
              (std::vector<std::string>{
                  "korvane_config_model takes gfx::LoadPicture() from korvane_platform_media, which its row of the "
                  "folder map does not list (korvane_platform declares it but does not link korvane_platform_media "
                  "behind itself)"}));
    // With the media named as answering, the model may take the declared call although its own
    // list is unchanged.
    pictures.answers = {"korvane_platform_media"};
    EXPECT_TRUE(link_check::CheckLinks({model, media, platform}, {pictures}).empty());

    // Only the calls the platform declares: the rest of the media is still not the model's.
    model.undefined.insert(drawImage);
    // DrawImage is not among the declared calls, so the plain problem comes back, without the
    // bracketed reason, while LoadPicture stays allowed.
    EXPECT_EQ(link_check::CheckLinks({model, media, platform}, {pictures}),
              (std::vector<std::string>{"korvane_config_model takes gfx::DrawImage() from korvane_platform_media, "
                                        "which its row of the folder map does not list"}));
    // Nor may a library that does not list the platform take them.
    link_check::Library stranger{"korvane_stranger", {}, {loadPicture}, {}};
    // The permission depends on listing the platform: this library lists nothing, so the same call
    // that the model may take is one problem here.
    EXPECT_EQ(link_check::CheckLinks({stranger, media, platform}, {pictures}).size(), 1u);
}

} // namespace
