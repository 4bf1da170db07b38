#pragma once
// The launcher's mod list, bound by start-up from "pan_settings": the screens that look for
// the chosen mod read it here.
class zel_TComboBox;

extern zel_TComboBox *cmb_Mod;
