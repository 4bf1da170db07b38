/*
 * Connects the finances screen's gadget pointers to their panels, creates its two picture
 * canvases, and clears both groups on reset.
 */
#include "career/finances_gadgets.h"

#include "career/shop_item.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/canvas.h"
#include "zel/gadgets/table.h"
#include "zel/panel.h"

FINANCES_SCREEN_GADGETS(ZEL_DEFINE_GADGET)
FINANCES_SCREEN_MADE(ZEL_DEFINE_GADGET)

void BindFinancesScreen() {
    // Has to run before the canvases are created, because they take pan_Finances_Cars and
    // pan_Finances_Property, bound here, as their parents.
    FINANCES_SCREEN_GADGETS(ZEL_BIND_GADGET)
    can_Finances_CarImg =
        CreateFramedCanvas("can_Finances_CarImg", 49, 30, 152, 102, pan_Finances_Cars, TShopItem::DrawFinancesCarImg);
    can_Finances_PropertyImg = CreateFramedCanvas("can_Finances_PropertyImg", 49, 30, 152, 102, pan_Finances_Property,
                                                  TShopItem::DrawFinancesPropertyImg);
    FINANCES_SCREEN_MADE(ZEL_KEEP_MADE_GADGET)
}

void ResetFinancesScreenState() {
    FINANCES_SCREEN_GADGETS(ZEL_NULL_GADGET)
    FINANCES_SCREEN_MADE(ZEL_NULL_GADGET)
}
