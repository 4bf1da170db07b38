// The one way a relationship changes: cut toward zero, then held in 0..100, a message with the
// relationship's name and a smiley of the change's sign, and the calendar saved when asked.
#include <gtest/gtest.h>

#include "career/season/hub_gadgets.h"
#include "career/season/relationships.h"
#include "career_fixture.h"
#include "locale/locale.h"
#include "race/hud/screen_message.h"
#include "support/gl_fixture.h"

namespace {

// Runs relationship updates against a one-row gamedata table in an otherwise empty database and
// reads the outcome from three places: the global value, the screen message list and the stored
// row. The globals, messages, locale and smiley images outlive a test, so SetUp fills them after
// the base fixture is up and TearDown clears them before it goes. The English locale has to be
// loaded first, because the messages are compared with English names.
class Relationships : public careertest::CareerTestOn<kvtest::RecordingDisplayTest> {
protected:
    void SetUp() override {
        CareerTestOn::SetUp();
        imgSmiley_1 = gfx::CreateImage(4, 4);
        imgSmiley_2 = gfx::CreateImage(4, 4);
        imgSmiley_3 = gfx::CreateImage(4, 4);
        ResetScreenMessages();
        LoadLocaleFile(std::string(KV_SOURCE_DIR) + "/data/Languages/KRVN.kxt");
        SetCurrentLocale("en");
        OpenEmpty();
        // Only the calendar and the four relationships are stored here, so the table leaves out
        // the money columns of a real career.
        db.Execute("CREATE TABLE gamedata (id INTEGER PRIMARY KEY, day INTEGER, week INTEGER, year INTEGER, "
                   "relboss INTEGER, relpitcrew INTEGER, relfans INTEGER, relfriends INTEGER)");
        db.Execute("INSERT INTO gamedata VALUES(1, 0, 0, 0, 0, 0, 0, 0)");
    }
    void TearDown() override {
        ResetCareerCalendar();
        ResetScreenMessages();
        ResetLocaleState();
        imgSmiley_1.reset();
        imgSmiley_2.reset();
        imgSmiley_3.reset();
        CareerTestOn::TearDown();
    }
};

TEST_F(Relationships, AChangeIsCutThenClampedAndShownWithTheSmileyOfItsSign) {
    struct Case {
        int id;
        int before;
        float change;
        int after;
        const char *name;
        gfx::ImageRef *smiley;
    };
    // The sum is cut, not the change: 50 - 2.5 is 47.5 and becomes 47, where a change cut to -2
    // would give 48. The smiley follows the change as asked for, so +0.5 on 50 and +10 on 100 both
    // show the first image although the value stays put.
    const Case cases[] = {
        {kRelFriends, 50, 0.5f, 50, "Friends", &imgSmiley_1}, {kRelPitCrew, 50, -2.5f, 47, "Pit Crew", &imgSmiley_3},
        {kRelBoss, 98, 5.0f, 100, "Boss", &imgSmiley_1},      {kRelFans, 3, -10.0f, 0, "Fans", &imgSmiley_3},
        {kRelFriends, 50, 2.5f, 52, "Friends", &imgSmiley_1}, {kRelBoss, 1, -2.5f, 0, "Boss", &imgSmiley_3},
        {kRelFans, 40, 0.0f, 40, "Fans", &imgSmiley_2},       {kRelPitCrew, 100, 10.0f, 100, "Pit Crew", &imgSmiley_1},
    };
    // Indexed by relationship id. The ids start at 1, so slot 0 is a null that no case may use.
    int *const values[] = {nullptr, &gRelBoss, &gRelPitCrew, &gRelFans, &gRelFriends};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.before) + " " + std::to_string(c.change));
        // Without this the message of the case before would still be listed and the size check
        // below would see two.
        ResetScreenMessages();
        *values[c.id] = c.before;
        EXPECT_EQ(UpdateRelationship(c.id, c.change, 0), 0);
        EXPECT_EQ(*values[c.id], c.after);
        ASSERT_TRUE(TScreenMessage::list);
        ASSERT_EQ(TScreenMessage::list->size(), 1u);
        EXPECT_EQ(TScreenMessage::list->front()->message, c.name);
        EXPECT_EQ(TScreenMessage::list->front()->img, *c.smiley);
    }
    // By now the globals hold 0, 100, 40 and 52, so a stray save would read "01004052" here.
    EXPECT_EQ(Column("SELECT relboss || relpitcrew || relfans || relfriends FROM gamedata"),
              std::vector<std::string>{"0000"})
        << "save 0 writes nothing";
}

TEST_F(Relationships, SavingWritesTheCalendarAndTheFourRelationshipsToRowOne) {
    gDay = 7;
    gWeek = 12;
    gYear = 2;
    gRelBoss = 50;
    gRelPitCrew = 60;
    gRelFans = 70;
    gRelFriends = 80;
    TakeLog();
    // The change itself is lost to the cut (80.5 becomes 80), so the row shows plain saving: one
    // relationship is named, yet the day, week, year and the other three are written too.
    UpdateRelationship(kRelFriends, 0.5f, 1);
    EXPECT_EQ(Column("SELECT day || ',' || week || ',' || year || ',' || relboss || ',' || relpitcrew || ',' || "
                     "relfans || ',' || relfriends FROM gamedata WHERE id = 1"),
              std::vector<std::string>{"7,12,2,50,60,70,80"});
    EXPECT_EQ(db.TransactionDepth(), 0);
    // A NaN fails both range comparisons and has no defined conversion to int in C++, so it needs
    // an answer of its own.
    EXPECT_EQ(ChangedRelationship(50, std::numeric_limits<float>::quiet_NaN()), 0) << "no number is no gain";
}

} // namespace
