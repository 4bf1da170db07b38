// The skin's layout files. The input replaces the font list, a panel or a screen, by what it
// looks like, so the shipped files seed the reader they belong to.
#include <filesystem>
#include <string_view>

#include "fuzz_target.h"
#include "headless_display.h"
#include "zel/gui.h"
#include "zel/xml_loader.h"

KV_FUZZ_TARGET(fuzz_skin) {
    kvfuzz::OpenRecordingDisplay();
    static const bool set = [] {
        zel_Initialise_XML();
        return true;
    }();
    (void)set;
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const char *file = text.find("<screen") != std::string_view::npos ? "Screens/fuzz.xml"
                       : text.find("<font") != std::string_view::npos ? "Fonts/Fonts.xml"
                                                                      : "Panels/fuzz.xml";
    const std::string skin = kvfuzz::ScratchFolder() + "skin/";
    std::filesystem::remove_all(skin);
    kvfuzz::WriteScratch(std::string("skin/") + file, data, size);
    zel_ResetToolkit();
    zel_GUI::gSkin = skin;
    zel_ParseGUI();
    zel_ResetToolkit();
    return 0;
}
