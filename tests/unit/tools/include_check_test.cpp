// The include check on a small tree of its own: the layers a map gives, and the ways a tree can
// leave them.
#include <gtest/gtest.h>

#include "include_check.h"
#include "support/temp_folder.h"

namespace {

const char *const kMap = R"(# Map
| folder | subsystem | may use |
|---|---|---|
| `platform` | bottom | — |
| `track` | tracks | `platform` |
| `car` | cars | `track` |
| `car/surroundings` | around a car | `car` |
| `main.cpp` | entry | `car/surroundings` |
)";

struct Tree {
    kvtest::TempFolder dir;
    include_check::FolderMap map = include_check::ReadFolderMap(kMap);
    Tree() {
        dir.Write("src/platform/files.h", "#pragma once\n");
        dir.Write("src/track/track.cpp", "#include \"track/track.h\"\n#include \"platform/files.h\"\n");
        dir.Write("src/car/car.cpp", "#include \"platform/files.h\"\n#include <vector>\n");
        dir.Write("src/car/surroundings/terrain.cpp", "#include \"car/car.h\"\n#include \"near.h\"\n");
        dir.Write("src/main.cpp", "#include \"car/surroundings/terrain.h\"\n");
    }
    std::vector<std::string> Check() const { return include_check::CheckTree(map, dir.Path("src")); }
};

TEST(IncludeCheck, ATreeInsideItsLayersPassesAndReachIsTransitive) {
    Tree tree;
    EXPECT_TRUE(tree.map.errors.empty());
    // car reaches platform only through track.
    EXPECT_EQ(include_check::Reachable(tree.map, "car"), (std::set<std::string>{"car", "track", "platform"}));
    EXPECT_TRUE(tree.Check().empty());
}

TEST(IncludeCheck, APlantedCrossIncludeFailsUntilItIsRemoved) {
    Tree tree;
    // The car reaching up into its own sub-folder's layer: the longest folder of the map owns it.
    tree.dir.Write("src/car/car.cpp", "#include \"platform/files.h\"\n#include \"car/surroundings/terrain.h\"\n");
    std::vector<std::string> problems = tree.Check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "car/car.cpp:2: `car` may not include \"car/surroundings/terrain.h\" "
                           "(folder `car/surroundings`)");

    tree.dir.Write("src/car/car.cpp", "#include \"platform/files.h\"\n");
    EXPECT_TRUE(tree.Check().empty());
}

TEST(IncludeCheck, UnlistedFoldersAndRowsNamingNoFolderAreReported) {
    Tree tree;
    tree.dir.Write("src/casino/slots.cpp", "#include \"platform/files.h\"\n");
    std::vector<std::string> problems = tree.Check();
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "casino/slots.cpp: its folder has no row in the folder map");

    include_check::FolderMap broken = include_check::ReadFolderMap("| `race` | rules | `cars` |\n");
    ASSERT_EQ(broken.errors.size(), 1u);
    EXPECT_NE(broken.errors[0].find("`cars`"), std::string::npos);
}

} // namespace
