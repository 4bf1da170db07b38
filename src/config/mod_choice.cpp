/*
 * Holds one global list pointer, null until something binds it.
 */
#include "config/mod_choice.h"

zel_TComboBox *cmb_Mod = nullptr;
