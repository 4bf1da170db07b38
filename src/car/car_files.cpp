/*
 * Turns the car list and colour list files into lines, and a car list line into typed fields. The
 * bytes are read in one go and split into lines with remarks removed; the caller then passes each
 * line to the parser, which cuts it at commas and reads the numbers. Nothing here reports an error
 * to the caller: an unreadable file gives no lines, and a field without a number gives 0.
 */
#include "car/car_files.h"

#include <cmath>
#include <cstdlib>

#include "platform/log.h"
#include "platform/user_file.h"

std::vector<std::string> SplitCarListText(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    bool open = false;
    auto finish = [&] {
        // Empty lines are kept as data. Only the first character counts, so a ";" after a blank
        // does not make a remark.
        if (line.empty() || line[0] != ';')
            lines.push_back(line);
        line.clear();
        open = false;
    };
    for (char c : text) {
        if (c == '\n' || c == '\0') {
            finish();
            continue;
        }
        // Set even for a CR, so that a last line holding nothing else still counts as an empty
        // line. Text ending in LF adds no extra line.
        open = true;
        if (c != '\r')
            line.push_back(c);
    }
    // A final line needs no line end.
    if (open)
        finish();
    return lines;
}

std::vector<std::string> ReadCarListLines(const std::string &path) {
    // A list of cars is a few kilobytes; a mod's folder may hold anything under that name.
    constexpr int64_t kMaxCarListBytes = 16 << 20;
    std::vector<unsigned char> bytes;
    if (const std::string problem = io::ReadUserFile(path, kMaxCarListBytes, bytes); !problem.empty()) {
        // A missing file is passed over silently; other problems are logged. This relies on the
        // exact wording ReadUserFile returns.
        if (problem != "does not exist")
            sys::LogLine("Car list " + path + " not read: the file " + problem);
        return {};
    }
    return SplitCarListText(std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

namespace {

size_t SkipBlanks(std::string_view field) {
    size_t i = 0;
    while (i < field.size() && (field[i] == ' ' || field[i] == '\t'))
        ++i;
    return i;
}

// Takes any char value, whereas std::isdigit is undefined for negative ones, which 8-bit text can
// hold.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Measures the number by hand so that strtod sees plain decimals only: "0x10" gives 0 and "1.5e"
// gives 1.5, where the lone "e" is left off.
double ReadDecimalField(std::string_view field) {
    size_t i = SkipBlanks(field);
    const size_t start = i;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        ++i;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers but "-" and "." are
    // not.
    size_t digits = 0;
    while (i < field.size() && IsDigit(field[i]))
        ++i, ++digits;
    if (i < field.size() && field[i] == '.') {
        ++i;
        while (i < field.size() && IsDigit(field[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return 0.0;
    // An exponent counts only with digits after it.
    if (i < field.size() && (field[i] == 'e' || field[i] == 'E')) {
        size_t j = i + 1;
        if (j < field.size() && (field[j] == '+' || field[j] == '-'))
            ++j;
        if (j < field.size() && IsDigit(field[j])) {
            while (j < field.size() && IsDigit(field[j]))
                ++j;
            i = j;
        }
    }
    const double value = std::strtod(std::string(field.substr(start, i - start)).c_str(), nullptr);
    // A number too large for a double, such as "1e999", comes back from strtod as infinity and
    // becomes 0 here.
    return std::isfinite(value) ? value : 0.0;
}

int ReadWholeField(std::string_view field) {
    size_t i = SkipBlanks(field);
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        negative = field[i++] == '-';
    long long value = 0;
    while (i < field.size() && IsDigit(field[i])) {
        // Held within an int however many digits the file has.
        if (value < 1000000000LL)
            value = value * 10 + (field[i] - '0');
        ++i;
    }
    return static_cast<int>(negative ? -value : value);
}

CarListLine ParseCarListLine(std::string_view line) {
    std::string_view fields[6];
    std::string_view rest = line;
    for (int i = 0; i < 5; ++i) {
        const size_t comma = rest.find(',');
        // The text left over goes to the sixth field, not the next one: "A,1,2" gives name "A",
        // handling 1, accel 0 and handley 2.
        if (comma == std::string_view::npos)
            continue; // empty field; the rest waits for the next one
        fields[i] = rest.substr(0, comma);
        rest = rest.substr(comma + 1);
    }
    fields[5] = rest;
    CarListLine out;
    out.name = std::string(fields[0]);
    out.handling = ReadDecimalField(fields[1]);
    out.accel = ReadDecimalField(fields[2]);
    out.topspeed = ReadDecimalField(fields[3]);
    out.handlex = ReadWholeField(fields[4]);
    out.handley = ReadWholeField(fields[5]);
    return out;
}
