#include "frontend/event_dispatch.h"

#include "career/finances_gadgets.h"
#include "frontend/dialogs/message_box.h"
#include "frontend/dialogs/options_screen.h"
#include "frontend/front_gadgets.h"
#include "frontend/new_player.h"
#include "frontend/quick_race.h"
#include "frontend/replay_list.h"
#include "frontend/saves_panel.h"
#include "frontend/start_screen.h"
#include "race/hud/race_panels.h"
#include "race/session/editor_starters.h"
#include "race/session/editor_step.h"
#include "race/session/pause.h"
#include "race/session/session_end.h"
#include "race/session/session_hooks.h"
#include "track/track.h"
#include "track/track_hooks.h"
#include "zel/event.h"
#include "zel/gadgets/button.h"
#include "zel/gadgets/combo_box.h"

int ButtonRaceQuit() {
    if (!track) {
        return 0;
    }
    // Online the others race on, so there is nothing to ask: the player is out at once.
    if (GetTrackHooks().netstatus() != 0) {
        QuitSession();
        return 1;
    }
    if (ButtonQuit(*track) != 1) {
        return 0;
    }
    QuitSession();
    return 1;
}

bool HandleFrontEndEvents() {
    bool leave = false;
    CheckTextBoxModes();
    while (zel_PollEvent() != 0) {
        // The editor menu, the track editor and the drive in an owned car. The last two run a
        // whole session, which polls this queue itself and leaves its own last event current, so
        // nothing after them may read the event again.
        bool editorEnded = false;
        if (EditorMenuEvent(zel_EventID(), zel_EventSource(), editorEnded)) {
            leave = leave || editorEnded;
            continue;
        }
        // The options screen and its ways in. Its refresh empties the queue, so the drain ends.
        if (OptionsScreenEvent(zel_EventID(), zel_EventSource())) {
            continue;
        }
        if (zel_EventID() == EVENT_GADGETSELECT && btn_Editor && zel_EventSource() == btn_Editor) {
            TrackEditor();
            continue;
        }
        if (zel_EventID() == EVENT_GADGETSELECT && btn_Finances_CarsDrive &&
            zel_EventSource() == btn_Finances_CarsDrive) {
            ButtonFinancesDrive();
            continue;
        }
        if (zel_EventID() == EVENT_GADGETSELECT && btn_ExitGame && zel_EventSource() == btn_ExitGame) {
            leave = true;
        }
        // The results screen's Continue ends the session; the race loop then ends with it.
        if (zel_EventID() == EVENT_GADGETSELECT && btn_RaceInfoContinue && zel_EventSource() == btn_RaceInfoContinue) {
            QuitSession();
            leave = true;
        }
        // The pause menu: back to driving, or out of the session once the player has said so.
        if (zel_EventID() == EVENT_GADGETSELECT && track) {
            if (btn_RacePausedContinue && zel_EventSource() == btn_RacePausedContinue && track->mode == CMODE_PAUSED) {
                PauseSession(*track);
            } else if (btn_RacePausedQuit && zel_EventSource() == btn_RacePausedQuit && track->mode == CMODE_PAUSED) {
                leave = ButtonRaceQuit() != 0;
            }
        }
        // Watching the session so far, from the pause menu or the results. A dimmed button (on
        // the grid, or online) does nothing.
        if (zel_EventID() == EVENT_GADGETSELECT) {
            for (zel_TButton *replay : {btn_RacePausedReplay, btn_RaceInfoReplay}) {
                if (replay && zel_EventSource() == replay && replay->gAlpha == 1.0f) {
                    GetSessionHooks().replay();
                }
            }
        }
        // The start screen, its panels and the new-career screen.
        if (zel_EventID() == EVENT_GADGETSELECT && zel_EventSource() != nullptr) {
            const zel_TGadget *source = zel_EventSource();
            if (source == btn_NewGame) {
                ButtonNewGame();
            } else if (source == btn_LoadGame) {
                ButtonLoadGamePanel();
            } else if (source == btn_QuickRace) {
                ButtonQuickRacePanel();
            } else if (source == btn_QuickRace_Race) {
                QuickRace();
            } else if (source == btn_LoadReplay) {
                ButtonLoadReplayPanel();
            } else if (source == btn_LoadGame_Load) {
                LoadGame(SelectedSaveName());
            } else if (source == btn_LoadGame_Delete) {
                ButtonDeleteGame();
            } else if (source == btn_LoadReplay_Load) {
                LoadReplay(SelectedReplayName());
            } else if (source == btn_LoadReplay_Delete) {
                ButtonDeleteReplay();
            } else if (source == cmb_NewPlayer_Team) {
                UpdateReplaceDriver();
            } else if (source == btn_NewPlayer_Cancel) {
                NewPlayer_Cancel();
            } else if (source == btn_NewPlayer_Proceed) {
                NewPlayer_Proceed();
            }
        }
    }
    return leave;
}
