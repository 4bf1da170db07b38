#pragma once
// A career made by the game itself and loaded onto the shipped skin, as a player's would be:
// the player (driver 21) holds a seat of team 11, the season has 20 weeks and a points table.
// The message box is a recorder that answers every question with `answer`.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/career_creation.h"
#include "career/career_hooks.h"
#include "career/career_state.h"
#include "career/currency.h"
#include "career/database.h"
#include "career/database_values.h"
#include "career/driver.h"
#include "career/game_mode.h"
#include "career/nation.h"
#include "career/saves.h"
#include "career/season/hub_views.h"
#include "career/season/relationships.h"
#include "career/team.h"
#include "config/folders.h"
#include "frontend/saves_panel.h"
#include "platform/files.h"
#include "support/temp_folder.h"
#include "unit/frontend/skin_fixture.h"
#include "zel/gadgets/scroll_bar.h"
#include "zel/gadgets/table.h"

namespace hubtest {

class HubTest : public kvtest::ShippedSkinTest {
protected:
    void SetUp() override {
        ShippedSkinTest::SetUp();
        savedSaveloc_ = gSaveloc;
        gSaveloc = files.Root() + "/";
        files.MakeDir("Save");
        files.MakeDir("Database");
        io::CopyFile(std::string(KV_SOURCE_DIR) + "/data/Inc/KRVN.db", files.Path("Database/KRVN.db"));
        ResetCareerState();
        ResetCareerCalendar();
        ResetHubViews();
        TCurrency::SetUpCurrencies();
        gNoofWeeks = 20;
        pointsaward = {0, 25, 18, 15, 12, 10, 8, 6, 4, 2, 1};
        GetCareerHooks().doMessage = [this](std::string_view key, int, std::string_view, std::string_view,
                                            std::string_view, std::string_view, int) {
            messages.emplace_back(key);
            return answer;
        };
        MakeCareer();
    }
    void TearDown() override {
        ResetCareerState();
        ResetCareerCalendar();
        ResetHubViews();
        ResetCareerHooks();
        gSaveloc = savedSaveloc_;
        ShippedSkinTest::TearDown();
    }

    // The career "Hub" made and loaded on Tuesday of week 1, season 1, the player lead driver of
    // team 11; the messages of the loading are forgotten.
    void MakeCareer() {
        db.Open(files.Path("Database/KRVN.db"), DbOpen::kExisting);
        TNation::SelectAll();
        TDriver::SelectAll();
        db.Close();
        NewCareer career;
        career.name = "Test Driver";
        career.saveName = "Hub";
        career.nationality = "English";
        career.dob = PlayerBirthday(0, 0);
        career.team = 11;
        career.seat = 1;
        ASSERT_TRUE(CreateCareerSave(career, OptionRow()));
        ASSERT_TRUE(db.Open(SavePath("Hub"), DbOpen::kExisting) == SQLITE_OK);
        db.Execute("UPDATE gamedata SET day = 2");
        db.Close();
        LoadGame("Hub");
        ASSERT_TRUE(db.IsOpen());
        messages.clear();
    }

    // Every row of a one-column query, as text.
    static std::vector<std::string> Column(const std::string &sql) {
        std::vector<std::string> out;
        TStatement s = db.Prepare(sql);
        while (s.Step() == SQLITE_ROW) {
            const unsigned char *text = sqlite3_column_text(s.Handle(), 0);
            out.emplace_back(text ? reinterpret_cast<const char *>(text) : "");
        }
        return out;
    }
    // The cells of one column of a table, top to bottom.
    static std::vector<std::string> Cells(const zel_TTable *table, int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < table->CountItems(); ++row) {
            cells.push_back(table->GetText(row, column));
        }
        return cells;
    }
    // The row shown at the table's top.
    static int TopRow(const zel_TTable *table) {
        return table->gScroll && table->gScroll->gInc > 0 ? table->gScroll->GetValue() / table->gScroll->gInc : 0;
    }
    // The top row of the table's last page: as far as it scrolls.
    static int LastTopRow(const zel_TTable *table) {
        return table->gScroll && table->gScroll->gInc > 0
                   ? (table->gScroll->GetMax() - table->gScroll->GetRange()) / table->gScroll->gInc
                   : 0;
    }

    kvtest::TempFolder files;
    std::vector<std::string> messages;
    int answer = 1;

private:
    std::string savedSaveloc_;
};

} // namespace hubtest
