// Nation rows: the template's 210 nations, lookups by id and adjective, and the adjective order.
#include <gtest/gtest.h>

#include "career/save_schema.h"
#include "career_fixture.h"

namespace {

class Nations : public careertest::CareerTest {};

// Loading twice and still counting 210 shows that SelectAll replaces the list; if it added rows,
// the size would be 420.
TEST_F(Nations, TheTemplatesNationsLoadOnceEach) {
    OpenTemplateCopy();
    TNation::SelectAll();
    TNation::SelectAll();
    ASSERT_EQ(TNation::list->size(), 210u);
    EXPECT_NE(TakeLog().find("210 Nations Selected"), std::string::npos);
    ASSERT_NE(TNation::SelectById(61), nullptr);
    EXPECT_EQ(TNation::SelectById(61)->tla, "ENG");
    EXPECT_EQ(TNation::SelectByNationality("English")->id, 61);
    // The adjective has to match in case as well, so the lower-case spelling finds nothing and
    // gives null.
    EXPECT_EQ(TNation::SelectByNationality("english"), nullptr);
    EXPECT_EQ(TNation::SelectById(211), nullptr);
    EXPECT_EQ(TNation::SelectById(0), nullptr);
}

TEST_F(Nations, NoRowsLeaveNoList) {
    OpenEmpty();
    TNation::SelectAll(); // no table at all
    // A load that finds nothing leaves the optional list without a value, so a lookup must cope
    // with there being no list at all.
    EXPECT_FALSE(TNation::list.has_value());
    EXPECT_NE(TakeLog().find("0 Nations Selected"), std::string::npos);
    EXPECT_EQ(TNation::SelectById(1), nullptr);
}

TEST_F(Nations, AdjectiveOrderIsByCharacterCode) {
    OpenEmpty();
    db.Execute(kCreateNationTable);
    // Comparing by code puts capitals before small letters and a prefix before the longer word:
    // Dutch (3, 5), Dutchish (4), Swiss (2), alpine (7), zulu (1). The UTF-8 bytes of Å lie above
    // ASCII, so 6 comes last.
    const char *rows[][2] = {{"1", "zulu"},  {"2", "Swiss"}, {"3", "Dutch"}, {"4", "Dutchish"},
                             {"5", "Dutch"}, {"6", "Åland"}, {"7", "alpine"}};
    for (const auto &r : rows) {
        TStatement s = db.Prepare("INSERT INTO nation VALUES (?1, 'n', 'tla', ?2)");
        s.BindInt(1, std::stoi(r[0]));
        s.BindText(2, r[1]);
        db.Run(s);
    }
    TNation::SelectAll();
    EXPECT_EQ(TNation::SelectByNationality("Dutch")->id, 3); // the earlier of two
    TNation::sortby = 1;
    TNation::SortList();
    std::vector<int> ids;
    for (const TNationRef &n : *TNation::list) {
        ids.push_back(n->id);
    }
    EXPECT_EQ(ids, (std::vector<int>{3, 5, 4, 2, 7, 1, 6}));
    TNation::sortby = 5; // unknown: the list stays as it is
    TNation::SortList();
    // Id 3 still leads from the sort above; id order would have put 1 in front.
    EXPECT_EQ(TNation::list->front()->id, 3);
}

} // namespace
