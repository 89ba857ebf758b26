#pragma once
// Text with numbered placeholders, the way the game's captions and messages are written:
// "{0} ₽", "{0:D2}:{1:D2} {2}", "{0:F2} FPS", "{0:0}%".
//
//   {N}       int: plain digits, no grouping. float/double: the shortest plain decimal
//             that reads back as the same value, never an exponent, no decimals for
//             whole values (2.5 -> "2.5", 3.0 -> "3", 1e-7 -> "0.0000001").
//             bool: "True"/"False". Strings as they are.
//   {N:Dk}    whole number padded with zeros to k digits (-5 as D2 -> "-05").
//   {N:Fk}    exactly k decimals ("F" alone: 2).
//   {N:0}, {N:00}, {N:0.00}, {N:#.##}: '0' is a digit always shown, '#' one shown only when
//             it is not a trailing zero; before the point they set the least count of digits.
//   {{ and }} are literal braces.
// Rounding is half away from zero on the exact value of the argument (2.5 -> "3",
// -2.5 -> "-3", while the double 1.005 lies below 1.005 and gives "1.00" at F2). The
// decimal separator is always '.'. A zero that was rounded is printed without a sign.
// A malformed placeholder is copied as written and logged.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace kh {

struct FormatArg {
    enum class Kind : uint8_t { Integer, Float, Double, Bool, Text };

    template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>) FormatArg(T v)
        : kind(Kind::Integer) {
        if constexpr (std::is_signed_v<T>) {
            negative = v < 0;
            magnitude = negative ? uint64_t(0) - uint64_t(int64_t(v)) : uint64_t(v);
        } else {
            magnitude = uint64_t(v);
        }
    }
    FormatArg(bool v) : kind(Kind::Bool), magnitude(v ? 1 : 0) {}
    FormatArg(float v) : kind(Kind::Float), real(v) {}
    FormatArg(double v) : kind(Kind::Double), real(v) {}
    FormatArg(std::string_view v) : kind(Kind::Text), text(v) {}
    FormatArg(const std::string& v) : kind(Kind::Text), text(v) {}
    FormatArg(const char* v) : kind(Kind::Text), text(v ? v : "") {}

    Kind kind;
    bool negative = false;
    uint64_t magnitude = 0;
    double real = 0.0;
    std::string_view text;
};

// Appends the formatted pattern to `out`.
void FormatAppend(std::string& out, std::string_view pattern, const FormatArg* args, size_t count);

// Replaces `out` with the formatted text, reusing its storage (for labels redrawn every frame).
template <class... Args>
void FormatTo(std::string& out, std::string_view pattern, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    out.clear();
    FormatAppend(out, pattern, list.data(), list.size());
}

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    std::string out;
    FormatTo(out, pattern, args...);
    return out;
}

}  // namespace kh
