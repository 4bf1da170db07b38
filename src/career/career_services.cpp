/*
 * Keeps one shared table of callable services for career code, filled with defaults when first
 * used. Callers install their own functions through the reference CareerServices returns, and that
 * same call refills members left empty.
 */
#include "career/career_services.h"

namespace {

TCareerServices Defaults() {
    TCareerServices s;
    s.doMessage = [](std::string_view, int, std::string_view, std::string_view, std::string_view, std::string_view,
                     int) { return 1; };
    s.updateProgressTitle = [] { return 0; };
    s.screenMessage = [](int, int, std::string_view, gfx::ImageRef, int, int, int) { return 0; };
    s.updateRelationship = [](int, float, int) { return 0; };
    s.setUpPanelBalance = [] { return 0; };
    s.debugMode = [] { return 0; };
    s.cashImage = [] { return gfx::ImageRef(); };
    return s;
}

TCareerServices &Storage() {
    static TCareerServices services = Defaults();
    return services;
}

} // namespace

TCareerServices &CareerServices() {
    // The repair happens only here: a member cleared through a kept reference stays empty, and
    // throws when called, until CareerServices is called again.
    TCareerServices &s = Storage();
    // A caller may have cleared a member; an empty one falls back to its default.
    static const TCareerServices fallback = Defaults();
    if (!s.doMessage)
        s.doMessage = fallback.doMessage;
    if (!s.updateProgressTitle)
        s.updateProgressTitle = fallback.updateProgressTitle;
    if (!s.screenMessage)
        s.screenMessage = fallback.screenMessage;
    if (!s.updateRelationship)
        s.updateRelationship = fallback.updateRelationship;
    if (!s.setUpPanelBalance)
        s.setUpPanelBalance = fallback.setUpPanelBalance;
    if (!s.debugMode)
        s.debugMode = fallback.debugMode;
    if (!s.cashImage)
        s.cashImage = fallback.cashImage;
    return s;
}

// Overwrites the shared object in place, so references already handed out remain valid but lose
// the functions installed through them.
void ResetCareerServices() {
    Storage() = Defaults();
}
