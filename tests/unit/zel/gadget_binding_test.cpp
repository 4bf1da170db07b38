// The binding record: what a binding finds and records, and the reset that nulls every recorded
// reference before the gadgets go.
#include <gtest/gtest.h>

#include "zel/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/label.h"
#include "zel_fixture.h"

namespace {

// References as a screen keeps them: globals that outlive the test's gadgets.
zel_TPanel *pan_Test = nullptr;
zel_TButton *btn_Test = nullptr;
// This global is bound to a path that holds a button, so the lookup finds a gadget but the
// reference stays null.
zel_TLabel *lbl_NotALabel = nullptr;
zel_TButton *btn_Missing = nullptr;
// Filled by assignment in the test and recorded through KeepMadeGadget, not through BindGadget
// like the others.
zel_TButton *btn_Made = nullptr;

// Gives every test a fresh tree of one panel with one button inside, reachable by the path
// pan_test/btn_go.
class Binding : public zeltest::ZelTest {
protected:
    void SetUp() override {
        ZelTest::SetUp();
        zel_TPanel *panel = zel_CreatePanel("pan_test", 0, 0, 200, 100, nullptr);
        zel_CreateButton("btn_go", "Go", 10, 10, 60, 20, panel);
    }
};

TEST_F(Binding, EachBindingIsRecordedInOrderWithWhatItFound) {
    BindGadget(pan_Test, "pan_Test", "pan_test");
    BindGadget(btn_Test, "btn_Test", "pan_test/btn_go");
    BindGadget(lbl_NotALabel, "lbl_NotALabel", "pan_test/btn_go"); // a button is no label
    BindGadget(btn_Missing, "btn_Missing", "pan_test/btn_gone");

    // Failed bindings are recorded as well as successful ones. This has to be an ASSERT, because
    // the loop below indexes the record by row and would read past a shorter one.
    ASSERT_EQ(GadgetBindings().size(), 4u);
    struct Row {
        const char *reference, *kind;
        bool bound;
    };
    const Row rows[] = {{"pan_Test", "zel_TPanel", true},
                        {"btn_Test", "zel_TButton", true},
                        {"lbl_NotALabel", "zel_TLabel", false},
                        {"btn_Missing", "zel_TButton", false}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(GadgetBindings()[i].reference, rows[i].reference);
        EXPECT_EQ(GadgetBindings()[i].kind, rows[i].kind);
        EXPECT_EQ(GadgetBindings()[i].bound, rows[i].bound) << rows[i].reference;
    }
    // Current() gives the bound gadget itself, so it must match a fresh lookup of the same path.
    EXPECT_EQ(GadgetBindings()[1].Current(), zel_GetGadget("pan_test/btn_go"));
    EXPECT_EQ(lbl_NotALabel, nullptr);
    // Only the two failures are reported, in binding order, each as reference, path and wanted
    // kind.
    EXPECT_EQ(MissingGadgetReferences(), (std::vector<std::string>{"lbl_NotALabel: pan_test/btn_go (zel_TLabel)",
                                                                   "btn_Missing: pan_test/btn_gone (zel_TButton)"}));
}

TEST_F(Binding, ResettingTheToolkitNullsEveryRecordedReferenceAndForgetsThem) {
    BindGadget(pan_Test, "pan_Test", "pan_test");
    BindGadget(btn_Test, "btn_Test", "pan_test/btn_go");
    btn_Made = zel_CreateButton("btn_made", "", 0, 0, 10, 10, pan_Test);
    KeepMadeGadget(btn_Made, "btn_Made");
    // The reference must be set beforehand, or the null check after the reset would prove nothing.
    ASSERT_NE(btn_Test, nullptr);
    ASSERT_EQ(MadeGadgets().size(), 1u);

    // The globals outlive the gadgets, so without this nulling they would keep pointing at gadgets
    // that are gone.
    zel_ResetToolkit();

    EXPECT_EQ(pan_Test, nullptr);
    EXPECT_EQ(btn_Test, nullptr);
    EXPECT_EQ(btn_Made, nullptr);
    EXPECT_TRUE(GadgetBindings().empty());
    EXPECT_TRUE(MadeGadgets().empty());
}

} // namespace
