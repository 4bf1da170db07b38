/*
 * Holds the picture and ratings of one team at a time and draws them for whichever screen shows
 * it. ShowTeamRatings copies the figures, so a later change to the team appears only after another
 * call. The drawing functions read these globals and change none of them.
 */
#include "career/season/team_drawing.h"

#include "career/season/hub_gadgets.h"
#include "career/team.h"
#include "config/config_reader.h"
#include "config/drawing_helpers.h"
#include "platform/log.h"
#include "zel/gadgets/canvas.h"

gfx::ImageRef imgTeamProfile;
float NewPlayerTeamRating1 = 0.0f;
float NewPlayerTeamRating2 = 0.0f;
float NewPlayerTeamRating3 = 0.0f;
gfx::ImageRef imgStar;

namespace {

int DrawRating(float rating) {
    ResetDrawing(255, 255, 255, 1.0f);
    if (!imgStar) {
        return 0;
    }
    // A rating of 3.5 gives 2, so stars 0 to 2 are drawn, 16 apart. At 0.5 the cut toward zero
    // gives 0 and one star; at 0 it gives -1 and none.
    const int last = zel_Trunc(rating - 1.0f);
    for (int i = 0; i <= last; ++i) {
        gfx::DrawImage(imgStar, static_cast<float>(16 * i), 0);
    }
    return 0;
}

} // namespace

void ShowTeamRatings(const TTeam *team) {
    NewPlayerTeamRating1 = team ? team->handling : 0.0f;
    NewPlayerTeamRating2 = team ? team->acceleration : 0.0f;
    NewPlayerTeamRating3 = team ? team->topspeed : 0.0f;
    for (float *rating : {&NewPlayerTeamRating1, &NewPlayerTeamRating2, &NewPlayerTeamRating3}) {
        // Clamped in place through the pointer, so a row has at most five stars.
        ValidateMinMaxFloat(*rating, -10.0f, 5.0f);
        sys::LogLine(FloatToText(*rating));
    }
}

int DrawFramed(const gfx::ImageRef &image, const zel_TCanvas *canvas) {
    ResetDrawing(255, 255, 255, 1.0f);
    if (image && canvas != nullptr) {
        // A canvas of 100 by 80 gets a picture of 98 by 78.
        gfx::DrawImageRect(image, 1, 1, canvas->gW - 2, canvas->gH - 2);
    }
    return 0;
}

// Must use the same formula as DrawRating, or the count and the stars drawn would differ.
int RatingStarCount(float rating) {
    const int last = zel_Trunc(rating - 1.0f);
    return last < 0 ? 0 : last + 1;
}

int DrawNewContractTeamImg() {
    return DrawFramed(imgTeamProfile, can_NewContract_TeamImg);
}
int DrawNewPlayerTeamRating1() {
    return DrawRating(NewPlayerTeamRating1);
}
int DrawNewPlayerTeamRating2() {
    return DrawRating(NewPlayerTeamRating2);
}
int DrawNewPlayerTeamRating3() {
    return DrawRating(NewPlayerTeamRating3);
}

void ResetTeamDrawingState() {
    imgTeamProfile.reset();
    NewPlayerTeamRating1 = NewPlayerTeamRating2 = NewPlayerTeamRating3 = 0.0f;
    imgStar.reset();
}
