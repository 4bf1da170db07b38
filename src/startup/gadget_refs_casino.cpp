/*
 * Fills the global gadget pointers of the casino screens in a single pass. Most are looked up in
 * the skin by a panel/gadget path through BindGadget, while the four navigation buttons are
 * created in code and hung on pan_Casino_Nav. The pointers start null and are set when
 * BindCasinoScreens runs, so code that uses one has to come after it.
 */
#include "startup/gadget_refs_casino.h"

#include "config/folders.h"
#include "startup/gadget_binding.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"
#include "zel/gadgets/label.h"
#include "zel/panel.h"

zel_TPanel *pan_Casino_Nav = nullptr;
zel_TButton *btn_Casino_Home = nullptr;
zel_TButton *btn_Casino_BlackJack = nullptr;
zel_TButton *btn_Casino_Roulette = nullptr;
zel_TButton *btn_Casino_Slots = nullptr;
zel_TComboBox *cmb_BlackJackBetAmount = nullptr;
zel_TButton *btn_BlackJackHit = nullptr;
zel_TButton *btn_BlackJackHold = nullptr;
zel_TComboBox *cmb_RouletteBetAmount = nullptr;
zel_TLabel *lbl_RouletteTotal = nullptr;
zel_TLabel *lbl_RouletteBall = nullptr;
zel_TButton *btn_RouletteSpin = nullptr;
zel_TButton *btn_RouletteClear = nullptr;
zel_TComboBox *cmb_SlotMachineBetAmount = nullptr;
zel_TButton *btn_SlotMachinePlay = nullptr;
zel_TButton *btn_SlotMachineNudge1 = nullptr;
zel_TButton *btn_SlotMachineNudge2 = nullptr;
zel_TButton *btn_SlotMachineNudge3 = nullptr;
zel_TLabel *lbl_nudges = nullptr;

void BindCasinoScreens() {
    // Bound ahead of the loop because the buttons take this pointer's value as their parent; bound
    // afterwards, they would be handed the initial null.
    BindGadget(pan_Casino_Nav, "pan_Casino_Nav", "pan_casinonav");
    struct NavButton {
        // A reference to the global pointer, so storing through b.ref sets the global itself; the
        // const on the table and on the loop variable does not prevent that.
        zel_TButton *&ref;
        const char *name;
        const char *picture;
    };
    const NavButton buttons[] = {
        {btn_Casino_Home, "btn_CasinoHome", "Home.png"},
        {btn_Casino_BlackJack, "btn_BlackJack", "BlackJack.png"},
        {btn_Casino_Roulette, "btn_Roulette", "Roulette.png"},
        {btn_Casino_Slots, "btn_Slots", "Slots.png"},
    };
    // Each step is the button width of 32 plus a gap of 10, which gives left edges of 10, 52, 94
    // and 136; a fifth entry would start at 178.
    int left = 10;
    for (const NavButton &b : buttons) {
        b.ref = zel_CreateImageButton(b.name, ButtonPicture(b.picture), left, 9, 32, 32, pan_Casino_Nav);
        left += 42;
    }
    // The name cmb_betamount occurs under three panels, so the panel part of the path is what
    // tells the three bet boxes apart.
    BindGadget(cmb_BlackJackBetAmount, "cmb_BlackJackBetAmount", "pan_blackjackcontrols/cmb_betamount");
    BindGadget(btn_BlackJackHit, "btn_BlackJackHit", "pan_blackjackcontrols/btn_hit");
    BindGadget(btn_BlackJackHold, "btn_BlackJackHold", "pan_blackjackcontrols/btn_hold");
    BindGadget(cmb_RouletteBetAmount, "cmb_RouletteBetAmount", "pan_roulettecontrols/cmb_betamount");
    BindGadget(lbl_RouletteTotal, "lbl_RouletteTotal", "pan_roulettecontrols/lbl_bettotal");
    BindGadget(lbl_RouletteBall, "lbl_RouletteBall", "pan_rouletteball/lbl_ball");
    BindGadget(btn_RouletteSpin, "btn_RouletteSpin", "pan_roulettecontrols/btn_spin");
    BindGadget(btn_RouletteClear, "btn_RouletteClear", "pan_roulettecontrols/btn_clear");
    BindGadget(cmb_SlotMachineBetAmount, "cmb_SlotMachineBetAmount", "pan_slotmachinecontrols/cmb_betamount");
    BindGadget(btn_SlotMachinePlay, "btn_SlotMachinePlay", "pan_slotmachinecontrols/btn_play");
    BindGadget(btn_SlotMachineNudge1, "btn_SlotMachineNudge1", "pan_slotmachinenudges/btn_nudge1");
    BindGadget(btn_SlotMachineNudge2, "btn_SlotMachineNudge2", "pan_slotmachinenudges/btn_nudge2");
    BindGadget(btn_SlotMachineNudge3, "btn_SlotMachineNudge3", "pan_slotmachinenudges/btn_nudge3");
    BindGadget(lbl_nudges, "lbl_nudges", "pan_slotmachinenudgecount/lbl_nudges");
}
