/*
 * Keeps a list of timed messages and animates them against the game clock. Create appends a
 * message with its start and finish times; DrawAll walks the list in order, postpones a message
 * that would overlap the one before it at the same point, has Draw fade and enlarge it, and erases
 * it once its time is past. The list first exists when a message is created, and until then
 * DrawAll and ClearAll do nothing.
 */
#include "race/hud/screen_message.h"

#include "config/config_hooks.h"
#include "config/display.h"
#include "config/font_text.h"
#include "platform/graphics.h"
#include "platform/log.h"

std::optional<std::list<std::shared_ptr<TScreenMessage>>> TScreenMessage::list;

namespace {

// A message for the same point as the one before it starts this long after that one ends.
constexpr int kQueueGapMs = 500;
constexpr int kDefaultBelowCentre = 230;

int GameClock() {
    return GetConfigHooks().gameClock();
}

} // namespace

// Compares raw UTF-8 bytes: a euro sign takes three and a pound sign two, and a match skips the
// whole sequence so that no stray byte stays behind.
std::string StripMoneySigns(const std::string &text) {
    static const std::string kEuro = "\xE2\x82\xAC";
    static const std::string kPound = "\xC2\xA3";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, kEuro.size(), kEuro) == 0) {
            i += kEuro.size();
        } else if (text.compare(i, kPound.size(), kPound) == 0) {
            i += kPound.size();
        } else {
            out += text[i++];
        }
    }
    return out;
}

int TScreenMessage::Create(int x, int y, const std::string &text, const gfx::ImageRef &picture, int durationMs,
                           int fontSize, int centre) {
    const std::string stripped = StripMoneySigns(text);
    if (!list) {
        list.emplace();
    }
    auto m = std::make_shared<TScreenMessage>();
    // Zero selects the default place, so coordinate 0 itself cannot be asked for.
    m->x = x == 0 ? screenW / 2 : x;
    m->y = y == 0 ? screenH / 2 + kDefaultBelowCentre : y;
    m->message = stripped;
    m->fntsize = fontSize;
    m->img = picture;
    if (picture && centre != 0) {
        gfx::MidHandleImage(picture);
    }
    const int now = GameClock();
    m->starttime = now;
    m->delaytime = durationMs;
    m->finishtime = now + durationMs;
    m->alfa = 1.0f;
    m->scl = 1.0f;
    list->push_back(std::move(m));
    sys::LogLine("Create message: " + stripped);
    return 0;
}

bool TScreenMessage::Draw(int now) {
    if (now < starttime) {
        return true;
    }
    if (now > finishtime) {
        return false;
    }
    // A hundredth of the showing time in whole milliseconds: 3000 ms gives 30, so the fade-in
    // lasts 750 ms, the fade-out begins after 2250 ms and the scale climbs to 1.5 at the end.
    // Below 100 ms the result is 0, and 1 replaces it because it is a divisor further down.
    float u = static_cast<float>((finishtime - starttime) / 100);
    if (u == 0.0f) {
        u = 1.0f;
    }
    const float since = static_cast<float>(now - starttime);
    if (static_cast<float>(now) < static_cast<float>(starttime) + 25.0f * u) {
        alfa = since / u / 25.0f;
    }
    if (static_cast<float>(now) > static_cast<float>(starttime) + 75.0f * u) {
        alfa = static_cast<float>(finishtime - now) / u / 25.0f;
    }
    scl = 1.0f + since / u / 200.0f;
    gfx::SetScale(scl, scl);
    gfx::SetAlpha(alfa);
    gfx::SetColour(255, 255, 255);
    if (img) {
        gfx::DrawImage(img, static_cast<float>(x), static_cast<float>(y), 0);
    }
    if (!message.empty()) {
        // A size no caller uses has no writer: such a text is left out, the picture still shows.
        TFontText *writer = nullptr;
        float anchor = static_cast<float>(y);
        if (fntsize == 1) {
            writer = fnt_Small.get();
            anchor += 16.0f;
        } else if (fntsize == 2) {
            writer = fnt_Medium.get();
            anchor += 10.0f;
        }
        if (img) {
            // The half height is scaled too, so the text moves down as the picture grows.
            anchor += static_cast<float>(gfx::ImageHeight(img) / 2) * scl;
        }
        if (writer) {
            gfx::SetColour(255, 255, 255);
            writer->Draw(message, static_cast<float>(x + 2), anchor, 1, 1, scl);
        }
    }
    return true;
}

int TScreenMessage::DrawAll() {
    if (!list) {
        return 0;
    }
    const int now = GameClock();
    int prevFinish = 0;
    int prevX = 0;
    int prevY = 0;
    for (auto it = list->begin(); it != list->end();) {
        // Held by the walk, so a message that ends here still hands on its place in the queue.
        const std::shared_ptr<TScreenMessage> m = *it;
        // With a message ending at 3000, the next one, created at 1000 for 3000 ms at the same
        // point, moves to 3500 and ends at 6500. On the following frame its start is no longer
        // below 3000, so it is not moved twice.
        if (m->starttime < prevFinish && m->x == prevX && m->y == prevY) {
            m->starttime = prevFinish + kQueueGapMs;
            m->finishtime = prevFinish + kQueueGapMs + m->delaytime;
        }
        const bool keep = m->Draw(now);
        prevFinish = m->finishtime;
        prevX = m->x;
        prevY = m->y;
        it = keep ? std::next(it) : list->erase(it);
    }
    // Draw leaves its own scale and alpha set, which would otherwise carry over to later drawing.
    gfx::SetScale(1.0f, 1.0f);
    gfx::SetAlpha(1.0f);
    return 0;
}

int TScreenMessage::ClearAll() {
    if (!list) {
        return 0;
    }
    sys::LogLine("TScreenMessage.ClearAll");
    for (const std::shared_ptr<TScreenMessage> &m : *list) {
        // Blanked before the list lets go, so a pointer still held elsewhere shows no text or
        // picture.
        m->finishtime = 0;
        m->starttime = 0;
        m->message.clear();
        m->img.reset();
    }
    list->clear();
    return 0;
}

void ResetScreenMessages() {
    TScreenMessage::list.reset();
}
