#pragma once
// A career-data sandbox: the install, user and mod roots point into a fresh temporary folder,
// the log is captured, every class-wide row list starts absent and the game's services are the
// defaults. `OpenEmpty` and `OpenTemplateCopy` put a database file into `db`.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "career/career_hooks.h"
#include "career/career_state.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/driver.h"
#include "career/nation.h"
#include "career/shop_item.h"
#include "career/team.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/log.h"
#include "support/game_folders.h"
#include "support/save_reader.h"
#include "support/temp_folder.h"

namespace careertest {

// On top of any test base (the GUI tests add the toolkit's fixture).
template <typename Base> class CareerTestOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        folders_.emplace(dir_);
        dir_.MakeDir("app/Media/Spend");
        dir_.MakeDir("user/Save");
        ResetCareerState();
        ResetCareerHooks();
    }
    void TearDown() override {
        ResetCareerState();
        ResetCareerHooks();
        folders_.reset();
        Base::TearDown();
    }

    // A new empty database file in the sandbox, open in `db`.
    std::string OpenEmpty(const std::string &name = "test.db") {
        const std::string path = dir_.Path(name);
        db.Open(path);
        return path;
    }
    // A copy of the shipped template database, open in `db`.
    std::string OpenTemplateCopy(const std::string &name = "template.db") {
        const std::string path = dir_.Path(name);
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", path);
        db.Open(path);
        return path;
    }
    // Log lines written since the last call.
    static std::string TakeLog() { return kvtest::ScopedGameFolders::TakeLog(); }
    // Every row of a one-column query, as text.
    static std::vector<std::string> Column(const std::string &sql) {
        std::vector<std::string> out;
        TStatement s = db.Prepare(sql);
        while (s.Step() == SQLITE_ROW) {
            out.push_back(reinterpret_cast<const char *>(sqlite3_column_text(s.Handle(), 0)
                                                             ? sqlite3_column_text(s.Handle(), 0)
                                                             : reinterpret_cast<const unsigned char *>("")));
        }
        return out;
    }

    kvtest::TempFolder dir_;

private:
    std::optional<kvtest::ScopedGameFolders> folders_;
};

using CareerTest = CareerTestOn<::testing::Test>;

using SaveReader = kvtest::SaveReader;

} // namespace careertest
