#include "frontend/dialogs/options_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "career/database.h"
#include "career/database_values.h"
#include "career/game_mode.h"
#include "career/store_step.h"
#include "config/control_codes.h"
#include "config/folders.h"
#include "config/interface_sounds.h"
#include "config/race_options.h"
#include "platform/files.h"
#include "platform/keys.h"
#include "platform/log.h"
#include "platform/stream.h"
#include "race/session/radio.h"

namespace {

constexpr int kLineCount = 19;
constexpr int kFirstControlLine = 12; // zero-based

std::string OptionsPath() {
    return gSaveloc + "Settings/Options.ini";
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

std::string_view SkipBlanks(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    return line;
}

// Sign and digits after leading blanks; nothing when the line holds no digits there. Values
// beyond the int range are clamped to it.
std::optional<int> ReadInteger(std::string_view line) {
    line = SkipBlanks(line);
    bool negative = false;
    if (!line.empty() && (line.front() == '-' || line.front() == '+')) {
        negative = line.front() == '-';
        line.remove_prefix(1);
    }
    if (line.empty() || line.front() < '0' || line.front() > '9') {
        return std::nullopt;
    }
    long long value = 0;
    for (char c : line) {
        if (c < '0' || c > '9') {
            break;
        }
        value = std::min(value * 10 + (c - '0'), 1LL << 32);
    }
    value = negative ? -value : value;
    return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

int IntegerLine(std::string_view line) {
    return ReadInteger(line).value_or(0);
}

// The longest number at the start of the line; 0 when there is none or it is not finite.
float FloatLine(std::string_view line) {
    line = SkipBlanks(line);
    if (line.size() > 1 && line.front() == '+' && line[1] != '-') {
        line.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    (void)end;
    if (error != std::errc()) {
        return 0.0f;
    }
    const float narrowed = static_cast<float>(value);
    return std::isfinite(narrowed) ? narrowed : 0.0f;
}

// Codes that some input produces: keys 1..255, buttons 1..32, the six axis directions.
bool IsBindableCode(int code) {
    return (code >= 1 && code <= 255) || (code >= -32 && code <= -1) || (code >= -105 && code <= -100);
}

// Earlier builds stored Shift, Control and Alt as 16, 17 and 18, whichever side was pressed, and
// backslash as 220. The keyboard reports no such code any more, so a binding kept as it was would
// never fire: it is read as the left key and backslash's 226. Pause and Caps Lock (19, 20) report
// nothing now, so their action takes its default.
int CurrentKeyCode(int code, int action) {
    switch (code) {
    case 16:
        return VKEY_LSHIFT;
    case 17:
        return VKEY_LCONTROL;
    case 18:
        return VKEY_LMENU;
    case 220:
        return VKEY_BACKSLASH;
    case 19:
    case 20:
        return kDefaultControls[static_cast<size_t>(action)];
    default:
        return code;
    }
}

int CheckedControl(std::optional<int> code, int action) {
    if (code && IsBindableCode(*code)) {
        return CurrentKeyCode(*code, action);
    }
    return kDefaultControls[static_cast<size_t>(action)];
}

float CheckedVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty() && lines.size() < kLineCount) {
        const size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string FloatText(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%#.9g", static_cast<double>(value));
    return text;
}

// The options' integer globals in file order, lines 1..12 with the two volumes left out, each
// with the value it has before any load: what a missing file is written with, and so what a
// missing or empty line of a file stands for.
struct IntegerOption {
    int line;
    int *value;
    int fallback;
};

std::array<IntegerOption, 10> IntegerOptions() {
    return {{{0, &OpLaps, 5},
             {1, &OpView, 3},
             {4, &OpDifficulty, 1},
             {5, &OpRadio, 1},
             {6, &OpMap, 1},
             {7, &OpSpeedo, 1},
             {8, &OpFuel, 1},
             {9, &OpDamage, 1},
             {10, &OpTyres, 1},
             {11, &OpKers, 1}}};
}

constexpr float kVolumeBeforeLoad = 1.0f;

// Nothing but blanks: the line says nothing, unlike a line of text without digits.
bool SaysNothing(std::string_view line) {
    return SkipBlanks(line).empty();
}

// Without a joystick, any joystick binding sends all seven back to the keyboard: a mix of keys
// and unusable joystick codes would leave the car half driven.
void KeyboardFallback() {
    if (gJoyCount != 0) {
        return;
    }
    if (std::any_of(OpControls.begin(), OpControls.end(), [](int code) { return code < 0; })) {
        OpControls = kDefaultControls;
    }
}

void ApplyEffectsVolume() {
    audio::SetChannelVolume(chn_FX, OpVolumeFX);
}

// The career row's columns in save order, each with its global.
struct Column {
    const char *name;
    int *integer;
    float *real;
};

std::array<Column, kLineCount> CareerColumns() {
    return {{{"laps", &OpLaps, nullptr},
             {"view", &OpView, nullptr},
             {"volfx", nullptr, &OpVolumeFX},
             {"volmusic", nullptr, &OpVolumeMusic},
             {"difficulty", &OpDifficulty, nullptr},
             {"radio", &OpRadio, nullptr},
             {"map", &OpMap, nullptr},
             {"fuel", &OpFuel, nullptr},
             {"damage", &OpDamage, nullptr},
             {"tyres", &OpTyres, nullptr},
             {"speedo", &OpSpeedo, nullptr},
             {"kers", &OpKers, nullptr},
             {"keyleft", &OpControls[0], nullptr},
             {"keyright", &OpControls[1], nullptr},
             {"keyup", &OpControls[2], nullptr},
             {"keydown", &OpControls[3], nullptr},
             {"keypause", &OpControls[4], nullptr},
             {"keyinfo", &OpControls[5], nullptr},
             {"keykers", &OpControls[6], nullptr}}};
}

void LoadCareerRow() {
    // While another program holds the save, every read would wait for its lock and answer 0: the
    // screen would show no laps and every aid off, and OK would store that over the player's
    // options. The reads are one group, so the lock is waited for once and the game keeps the
    // options it holds.
    TReadGroup read(db);
    std::array<int, kLineCount> integers{};
    std::array<float, kLineCount> reals{};
    const std::array<Column, kLineCount> columns = CareerColumns();
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].real) {
            reals[i] = CheckedVolume(GetDatabaseFloat(columns[i].name, "options", 1));
        } else {
            integers[i] = GetDatabaseInt(columns[i].name, "options", 1);
        }
    }
    if (read.Refused()) {
        sys::LogLine("Options: the save refused the read; the options stay as the game holds them");
        return;
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].real) {
            *columns[i].real = reals[i];
        } else {
            *columns[i].integer = integers[i];
        }
    }
    for (size_t action = 0; action < OpControls.size(); ++action) {
        OpControls[action] = CheckedControl(OpControls[action], static_cast<int>(action));
    }
}

int SaveCareerRow() {
    // The write lock first: while another program holds the save, the set is refused after one
    // wait, before any column has waited for it. Half a set of options is worse than the old set:
    // the group keeps the old one whole.
    // The options the game plays with are the screen's to put back (it kept those it opened with).
    TStoreStep group("options");
    for (const Column &column : CareerColumns()) {
        if (!group.Ok()) {
            break;
        }
        group.Check(column.real ? UpdateDatabaseFloat("options", column.name, *column.real, 1)
                                : UpdateDatabaseInt("options", column.name, *column.integer, 1));
    }
    if (const int failure = group.Finish(); failure != SQLITE_OK) {
        sys::LogLine(std::string("Options: the career's options could not be saved (") + sqlite3_errstr(failure) +
                     "); the save keeps the ones it held");
        return failure;
    }
    return SQLITE_OK;
}

} // namespace

std::string FormatOptionsFile() {
    std::string text;
    auto line = [&text](const std::string &value) { text += value + "\r\n"; };
    line(std::to_string(OpLaps));
    line(std::to_string(OpView));
    line(FloatText(OpVolumeFX));
    line(FloatText(OpVolumeMusic));
    for (int *value : {&OpDifficulty, &OpRadio, &OpMap, &OpSpeedo, &OpFuel, &OpDamage, &OpTyres, &OpKers}) {
        line(std::to_string(*value));
    }
    for (int code : OpControls) {
        line(std::to_string(code));
    }
    return text;
}

void ParseOptionsFile(std::string_view text) {
    const std::vector<std::string_view> lines = SplitLines(text);
    auto lineAt = [&lines](int index) {
        return index < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(index)] : std::string_view();
    };
    // An empty file (a full disk, an editor) would otherwise read as no laps, every aid off and
    // no sound, and be written back so.
    for (const IntegerOption &option : IntegerOptions()) {
        const std::string_view line = lineAt(option.line);
        *option.value = SaysNothing(line) ? option.fallback : IntegerLine(line);
    }
    for (auto [line, volume] : {std::pair{2, &OpVolumeFX}, std::pair{3, &OpVolumeMusic}}) {
        *volume = SaysNothing(lineAt(line)) ? kVolumeBeforeLoad : CheckedVolume(FloatLine(lineAt(line)));
    }
    for (int action = 0; action < static_cast<int>(OpControls.size()); ++action) {
        OpControls[static_cast<size_t>(action)] =
            CheckedControl(ReadInteger(lineAt(kFirstControlLine + action)), action);
    }
}

int LoadOptions() {
    if (gQuickRace != 0) {
        std::string text;
        if (!io::LoadText(OptionsPath(), text)) {
            SaveOptions();
            return 0;
        }
        ParseOptionsFile(text);
    } else {
        LoadCareerRow();
    }
    KeyboardFallback();
    ApplyEffectsVolume();
    return 0;
}

int SaveOptions() {
    if (gQuickRace == 0) {
        return SaveCareerRow();
    }
    if (!io::WriteFileAtomic(OptionsPath(), FormatOptionsFile())) {
        sys::LogLine("Could not open options file " + OptionsPath());
    }
    return 0;
}
