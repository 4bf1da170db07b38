// The include check on a small tree of its own: a map whose rows list exactly the folders each
// folder includes, and the ways a tree or a map can leave it.
#include <gtest/gtest.h>

#include "include_check.h"
#include "support/temp_folder.h"

namespace {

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
const char *const kSlots = "#include \"zel/gadget.h\"\n#include \"slots.h\"\n";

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
        dir.Write("src/main.cpp", "#include \"car/surroundings/terrain.h\"\n#include \"frontend/start.h\"\n");
    }
    std::vector<std::string> Check() const { return include_check::CheckTree(map, dir.Path("src")); }
};

TEST(IncludeCheck, ATreeThatIncludesExactlyItsRowsPasses) {
    Tree tree;
    EXPECT_TRUE(tree.map.errors.empty());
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
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Tree tree;
        tree.dir.Write(c.file, std::string(c.original) + c.planted);
        EXPECT_EQ(tree.Check(), (std::vector<std::string>{c.problem}));
        tree.dir.Write(c.file, c.original);
        EXPECT_TRUE(tree.Check().empty());
    }
}

TEST(IncludeCheck, ARowNamingAFolderItsFilesDoNotIncludeIsReported) {
    Tree tree;
    tree.dir.Write("src/car/car.cpp", "#include <vector>\n");
    EXPECT_EQ(tree.Check(),
              (std::vector<std::string>{"folder map: `car` lists `track`, which none of its files includes"}));
}

TEST(IncludeCheck, UnlistedFoldersBrokenRowsAndCyclesAreReported) {
    Tree tree;
    tree.dir.Write("src/leaderboard/board.cpp", "#include \"platform/files.h\"\n");
    EXPECT_EQ(tree.Check(),
              (std::vector<std::string>{"leaderboard/board.cpp: its folder has no row in the folder map"}));

    include_check::FolderMap broken = include_check::ReadFolderMap("| `race` | rules | `cars` |\n");
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("`cars`"), std::string::npos);

    include_check::FolderMap cycle = include_check::ReadFolderMap("| `race` | rules | `car` |\n"
                                                                  "| `car` | cars | `track` |\n"
                                                                  "| `track` | tracks | `race` |\n");
    ASSERT_FALSE(cycle.errors.empty());
    EXPECT_NE(cycle.errors[0].find("reach each other"), std::string::npos) << cycle.errors[0];
}

} // namespace
