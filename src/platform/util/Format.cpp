/*
 * Scans the pattern from left to right, copying plain text and handing each brace pair to
 * AppendPlaceholder, which picks the argument, parses its layout and formats it by kind. Integers
 * and finite reals both arrive at AppendNumber as plain digit strings, where sign, padding and
 * trailing zeros are settled; reals with an explicit layout are rounded by RoundedDigits first.
 * Parsing finishes before a value is appended, so a rejected placeholder has left no partial
 * output and can be copied as written.
 */
#include "platform/util/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/Log.h"

namespace kh {
namespace {

enum class Style { General, Decimal, Fixed, Custom };

// Parsed layouts keep minFrac <= maxFrac <= kMaxDecimals. The digit buffer and the zeros in
// AppendInteger are sized for that limit.
struct NumberLayout {
    Style style = Style::General;
    int minInt = 1;   // digits always shown before the point
    int minFrac = 0;  // decimals always shown
    int maxFrac = 0;  // decimals rounded to
};

constexpr int kMaxDecimals = 100;
// Sign, 309 digits of the largest double, the point and kMaxDecimals + 1 decimals.
constexpr size_t kDigitsBuffer = 512;

// Empty text succeeds and leaves the caller's default in `out`, which is how a bare "F" gets two
// decimals. Stray characters, a negative count or one too large for int fail, while a valid count
// above kMaxDecimals is lowered to it.
bool ParseCount(std::string_view digits, int& out) {
    if (digits.empty()) return true;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    if (ec != std::errc() || end != digits.data() + digits.size() || out < 0) return false;
    out = std::min(out, kMaxDecimals);
    return true;
}

bool ParseNumberLayout(std::string_view text, NumberLayout& layout) {
    if (text.empty()) return true;
    char letter = text[0];
    if (letter == 'D' || letter == 'd') {
        int digits = 1;
        if (!ParseCount(text.substr(1), digits)) return false;
        // Zero decimals also make a real argument round to a whole number: 2.5 as D2 gives "03".
        layout = {Style::Decimal, std::max(digits, 1), 0, 0};
        return true;
    }
    if (letter == 'F' || letter == 'f') {
        int decimals = 2;
        if (!ParseCount(text.substr(1), decimals)) return false;
        layout = {Style::Fixed, 1, decimals, decimals};
        return true;
    }
    // The integer minimum starts at 0 here, not 1, so a layout without '0' before the point drops
    // a zero integer part: 0.5 as "#.##" gives ".5", and 0 as "#" gives nothing.
    layout = {Style::Custom, 0, 0, 0};
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c == '0') {
            // A '0' after the point also makes the '#' places before it compulsory, because
            // minFrac catches up with maxFrac: "0.#0" always shows two decimals.
            if (!point)
                ++layout.minInt;
            else
                layout.minFrac = ++layout.maxFrac;
        } else if (c == '#') {
            // Before the point '#' is accepted but changes nothing, as integer digits are never
            // cut.
            if (point) ++layout.maxFrac;
        } else {
            return false;
        }
    }
    layout.maxFrac = std::min(layout.maxFrac, kMaxDecimals);
    layout.minFrac = std::min(layout.minFrac, layout.maxFrac);
    return true;
}

// An empty string counts as zero too, which suits a number without decimals.
bool AllZeros(std::string_view digits) {
    return digits.find_first_not_of('0') == std::string_view::npos;
}

// Expects digits already rounded to the layout. Because the sign is decided from those digits and
// not from the original value, -0.001 at F2 arrives as "0" and "00" and loses its minus. Trailing
// zeros are trimmed down to minFrac, and the point is written only if a decimal remains.
void AppendNumber(std::string& out, bool negative, std::string_view intDigits, std::string_view fracDigits,
                  const NumberLayout& layout) {
    while (fracDigits.size() > size_t(layout.minFrac) && fracDigits.back() == '0') fracDigits.remove_suffix(1);
    if (negative && !(AllZeros(intDigits) && AllZeros(fracDigits))) out += '-';
    if (layout.minInt == 0 && AllZeros(intDigits)) intDigits = {};
    for (size_t n = intDigits.size(); n < size_t(layout.minInt); ++n) out += '0';
    out += intDigits;
    if (!fracDigits.empty()) {
        out += '.';
        out += fracDigits;
    }
}

// |value| rounded to `decimals` places, half away from zero, as "123.45" (no point when
// decimals is 0). Ties are decided on the exact binary value: only a value that is a
// whole number of 2^-(decimals+1) can end in an exact 5, and for those printing one more
// decimal is exact, so the last digit settles it. Every other value is rounded correctly
// by to_chars itself.
std::string_view RoundedDigits(double magnitude, int decimals, char (&buffer)[kDigitsBuffer]) {
    char* first = buffer + 1;  // room for a carry into a new leading digit
    char* end = buffer + kDigitsBuffer;
    // Scaling by a power of two loses no digits here. A huge value may overflow to infinity, but
    // it is whole already, so to_chars prints it without rounding.
    double scaled = std::ldexp(magnitude, decimals + 1);
    if (!std::isfinite(scaled) || std::floor(scaled) != scaled) {
        return {first,
                size_t(std::to_chars(first, end, magnitude, std::chars_format::fixed, decimals).ptr - first)};
    }
    // 0.125 at two decimals scales to exactly 1, so it prints as "0.125"; the dropped 5 then
    // raises "0.12" to "0.13", where to_chars on its own would settle the tie to the even digit.
    char* last = std::to_chars(first, end, magnitude, std::chars_format::fixed, decimals + 1).ptr;
    char dropped = *--last;
    if (decimals == 0) --last;  // the point
    if (dropped >= '5') {
        char* p = last;
        bool carried = true;
        // The carry moves left through nines and skips the point. For 9.5 at zero decimals "9"
        // becomes "0" with the carry left over, and the spare byte in front takes the 1, giving
        // "10".
        while (carried && p > first) {
            --p;
            if (*p == '.') continue;
            carried = *p == '9';
            *p = carried ? '0' : char(*p + 1);
        }
        if (carried) *--first = '1';
    }
    return {first, size_t(last - first)};
}

void AppendDigits(std::string& out, bool negative, std::string_view digits, const NumberLayout& layout) {
    size_t point = digits.find('.');
    std::string_view intDigits = digits.substr(0, point);
    std::string_view fracDigits =
        point == std::string_view::npos ? std::string_view{} : digits.substr(point + 1);
    AppendNumber(out, negative, intDigits, fracDigits, layout);
}

void AppendReal(std::string& out, const FormatArg& arg, const NumberLayout& layout) {
    double v = arg.real;
    if (std::isnan(v)) {
        out += "NaN";
        return;
    }
    if (std::isinf(v)) {
        out += v < 0 ? "-Infinity" : "Infinity";
        return;
    }
    bool negative = std::signbit(v);
    char buffer[kDigitsBuffer];
    // A Float argument is narrowed back before printing, which is exact because it was widened
    // from a float; printed as a double, 0.1f would show as 0.10000000149011612.
    if (layout.style == Style::General) {
        // Shortest text that reads back as the same float or double.
        char* end =
            arg.kind == FormatArg::Kind::Float
                ? std::to_chars(buffer, buffer + kDigitsBuffer, std::fabs(float(v)), std::chars_format::fixed)
                      .ptr
                : std::to_chars(buffer, buffer + kDigitsBuffer, std::fabs(v), std::chars_format::fixed).ptr;
        AppendDigits(out, negative, {buffer, size_t(end - buffer)}, {Style::General, 1, 0, 0});
        return;
    }
    AppendDigits(out, negative, RoundedDigits(std::fabs(v), layout.maxFrac, buffer), layout);
}

void AppendInteger(std::string& out, const FormatArg& arg, const NumberLayout& layout) {
    static const std::string zeros(kMaxDecimals, '0');
    // The largest uint64_t has 20 digits, so the conversion cannot run out of room.
    char buffer[24];
    char* end = std::to_chars(buffer, buffer + sizeof buffer, arg.magnitude).ptr;
    // An integer borrows zeros as its decimals, so the common trimming applies: 5 gives "5.00"
    // with "0.00" but "5" with "0.##".
    AppendNumber(out, arg.negative, {buffer, size_t(end - buffer)},
                 std::string_view(zeros).substr(0, size_t(layout.maxFrac)), layout);
}

// Bool and text ignore the layout, although a malformed one has already been rejected by
// AppendPlaceholder.
void AppendValue(std::string& out, const FormatArg& arg, const NumberLayout& layout) {
    switch (arg.kind) {
        case FormatArg::Kind::Integer:
            AppendInteger(out, arg, layout);
            break;
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double:
            AppendReal(out, arg, layout);
            break;
        case FormatArg::Kind::Bool:
            out += arg.magnitude ? "True" : "False";
            break;
        case FormatArg::Kind::Text:
            out += arg.text;
            break;
    }
}

// `body` is what stands between the braces: an index and an optional ":layout".
bool AppendPlaceholder(std::string& out, std::string_view body, const FormatArg* args, size_t count) {
    size_t colon = body.find(':');
    std::string_view indexText = body.substr(0, colon);
    size_t index = 0;
    auto [end, ec] = std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
    // The index must fill all the text before the colon, so "{}", "{ 0}" and "{0,5}" are refused,
    // as is an index past the last argument.
    if (indexText.empty() || ec != std::errc() || end != indexText.data() + indexText.size() ||
        index >= count)
        return false;
    NumberLayout layout;
    if (colon != std::string_view::npos && !ParseNumberLayout(body.substr(colon + 1), layout)) return false;
    AppendValue(out, args[index], layout);
    return true;
}

}  // namespace

// Neither the pattern nor a text argument may view `out`, whose storage can move as it grows.
void FormatAppend(std::string& out, std::string_view pattern, const FormatArg* args, size_t count) {
    size_t i = 0;
    while (i < pattern.size()) {
        size_t brace = pattern.find_first_of("{}", i);
        // Without a further brace the length wraps to a huge count, which substr cuts to the rest
        // of the pattern.
        out.append(pattern.substr(i, brace - i));
        if (brace == std::string_view::npos) return;
        i = brace;
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as the text "{0}"
        // and uses no argument.
        if (i + 1 < pattern.size() && pattern[i + 1] == pattern[i]) {  // "{{" or "}}"
            out += pattern[i];
            i += 2;
            continue;
        }
        if (pattern[i] == '}') {  // a lone closing brace is kept as text
            out += '}';
            ++i;
            continue;
        }
        size_t close = pattern.find('}', i);
        // With no closing brace `raw` is the whole rest of the pattern, and the test below stops
        // before taking a body from it. Otherwise it holds both braces, so its size is at least 2.
        std::string_view raw = pattern.substr(i, close == std::string_view::npos ? close : close - i + 1);
        if (close == std::string_view::npos ||
            !AppendPlaceholder(out, raw.substr(1, raw.size() - 2), args, count)) {
            out += raw;
            Log::Warning("Format: cannot fill \"" + std::string(raw) + "\" in \"" + std::string(pattern) +
                         "\"");
        }
        i += raw.size();
    }
}

}  // namespace kh
