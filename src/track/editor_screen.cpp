#include "track/editor_screen.h"

#include <string>

#include "config/folders.h"
#include "config/resource_loaders.h"
#include "platform/files.h"
#include "platform/user_file.h"
#include "track/editor_gadgets.h"
#include "track/track.h"
#include "track/track_file.h"
#include "track/track_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/check_box.h"
#include "zel/gadgets/table.h"
#include "zel/gadgets/text_field.h"
#include "zel/gui.h"

namespace {

bool EndsWithTrk(const std::string &name) {
    return name.size() >= 4 && name.compare(name.size() - 4, 4, ".trk") == 0;
}

std::string SelectedTrackName() {
    if (!tbl_Editor_LoadTrack)
        return "";
    const int row = tbl_Editor_LoadTrack->SelectedItem();
    return row < 0 ? "" : tbl_Editor_LoadTrack->GetText(row, 0);
}

} // namespace

int SetUpScreen_Editor() {
    zel_SetScreen(std::string("screen_editor"), 1);
    UpdateLoadTrackTable();
    // The map box keeps its tick from one visit of the editor to the next, but each start clears
    // the track's picture: a ticked box lays its picture again, so the box never shows ticked
    // over a track without the map it names.
    if (track && !track->img)
        EditorMap();
    // The name is what the player most likely types here: the field takes the keys at once.
    if (txt_Editor_TrackName)
        txt_Editor_TrackName->Activate();
    return 0;
}

int UpdateLoadTrackTable() {
    // The highlight stays on the track in hand (the name it was loaded or saved under), else on
    // the row chosen before, so Delete never offers a track the player did not pick.
    const std::string inHand = txt_Editor_TrackName ? txt_Editor_TrackName->GetText() : "";
    const std::string chosen = SelectedTrackName();
    if (tbl_Editor_LoadTrack)
        tbl_Editor_LoadTrack->ClearItems();
    while (zel_PollEvent() != 0) {
    }
    if (!tbl_Editor_LoadTrack)
        return 0;
    int inHandRow = -1, chosenRow = -1;
    for (const std::string &name : io::ListFiles(gSaveloc + "Tracks")) {
        if (!EndsWithTrk(name))
            continue;
        const std::string shown = name.substr(0, name.size() - 4);
        const int row = tbl_Editor_LoadTrack->CountItems();
        if (shown == inHand)
            inHandRow = row;
        if (shown == chosen)
            chosenRow = row;
        tbl_Editor_LoadTrack->AddItem({shown}, 0);
    }
    tbl_Editor_LoadTrack->SelectItem(inHandRow >= 0 ? inHandRow : (chosenRow >= 0 ? chosenRow : 0));
    return 0;
}

int EditorSaveTrack() {
    std::string name = txt_Editor_TrackName ? txt_Editor_TrackName->GetText() : "";
    if (name.empty())
        name = "Track_0";
    if (EndsWithTrk(name))
        name.resize(name.size() - 4);
    if (txt_Editor_TrackName)
        txt_Editor_TrackName->SetText(name);
    // The track refuses a name that would leave the Tracks folder and says so.
    if (track)
        track->SaveTrack(name);
    UpdateLoadTrackTable();
    return 0;
}

int EditorLoadTrack() {
    const std::string name = SelectedTrackName();
    // A track that cannot be found is reported by the loader; the editor stays as it was.
    if (track && track->LoadTrack(name, 0) == 0 && txt_Editor_TrackName)
        txt_Editor_TrackName->SetText(name);
    return 0;
}

int EditorDeleteTrack() {
    if (!tbl_Editor_LoadTrack || tbl_Editor_LoadTrack->SelectedItem() < 0)
        return 0;
    const std::string name = SelectedTrackName();
    if (GetTrackHooks().doMessage("CMESSAGE_DELETE", 1, name) != 1)
        return 0;
    if (IsSafeTrackName(name))
        io::DeleteFile(gSaveloc + "Tracks/" + name + ".trk");
    UpdateLoadTrackTable();
    return 0;
}

int EditorExit() {
    if (GetTrackHooks().doMessage("CMESSAGE_QUITEDITOR", 1, "") != 1)
        return 0;
    if (track)
        track->editing = 0;
    GetTrackHooks().quitSession();
    return 1;
}

int EditorMap() {
    if (!track)
        return 0;
    if (chk_Editor_TrackMap && chk_Editor_TrackMap->GetState() == 1) {
        const std::string file = txt_Editor_TrackMap ? txt_Editor_TrackMap->GetText() : "";
        const std::string path = gSaveloc + "Tracks/" + file;
        if (!file.empty() && IsSafeTrackName(file) && io::FileType(path) == io::FILETYPE_FILE)
            track->img = LoadMyImage(path);
    } else {
        track->img = nullptr;
    }
    return 0;
}
