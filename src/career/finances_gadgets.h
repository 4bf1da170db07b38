#pragma once
// The finances screen: the balance table and the two shop panels with their tables, buy and
// drive buttons and the pictures of the item on show. Bound once at start-up.
#include "zel/gadget_binding.h"

#define FINANCES_SCREEN_GADGETS(X)                                                                                     \
    X(zel_TTable, tbl_Finances_Balance, "pan_financesbalance/tbl_balance")                                             \
    X(zel_TPanel, pan_Finances_Cars, "pan_financescars")                                                               \
    X(zel_TTable, tbl_Finances_Cars, "pan_financescars/tbl_shopitems")                                                 \
    X(zel_TButton, btn_Finances_CarsBuy, "pan_financescars/btn_carbuy")                                                \
    X(zel_TButton, btn_Finances_CarsDrive, "pan_financescars/btn_cardrive")                                            \
    X(zel_TPanel, pan_Finances_Property, "pan_financesproperty")                                                       \
    X(zel_TTable, tbl_Finances_Property, "pan_financesproperty/tbl_shopitems")                                         \
    X(zel_TButton, btn_Finances_PropertyBuy, "pan_financesproperty/btn_propertybuy")

#define FINANCES_SCREEN_MADE(X)                                                                                        \
    X(zel_TCanvas, can_Finances_CarImg)                                                                                \
    X(zel_TCanvas, can_Finances_PropertyImg)

FINANCES_SCREEN_GADGETS(ZEL_DECLARE_GADGET)
FINANCES_SCREEN_MADE(ZEL_DECLARE_GADGET)

// The screen's references, then the two picture canvases.
void BindFinancesScreen();
// The finances screen's references back to null.
void ResetFinancesScreenState();
