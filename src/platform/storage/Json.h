#pragma once
// JSON for save files. Members keep the order they were added in and the output has no
// whitespace, so a file written by the game is byte-for-byte predictable.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace kh {

using Json = nlohmann::ordered_json;

// Compact text. Invalid UTF-8 inside strings is replaced rather than thrown about.
inline std::string DumpCompact(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// False for malformed text (out is then null); never throws.
inline bool TryParseJson(std::string_view text, Json& out) {
    out = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (!out.is_discarded()) return true;
    out = nullptr;
    return false;
}

// True when no array or object in `text` lies deeper than `maxDepth` (the top value is
// depth 1). A linear scan without allocation: the parser takes memory in proportion to
// the nesting, so hostile text is refused before it is parsed.
inline bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

// Reads an integer member as 64 bits (an unsigned one above the range as INT64_MAX);
// false when `object` is not an object or the member is missing or not an integer.
inline bool TryGetWideInt(const Json& object, std::string_view member, int64_t& out) {
    if (!object.is_object()) return false;
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) return false;
    out = it->is_number_unsigned() ? int64_t(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(INT64_MAX)))
                                   : it->get<int64_t>();
    return true;
}

// Reads an integer member that fits in an int; false when it is missing, holds anything
// else (a string, a fraction) or a number beyond the int range.
inline bool TryGetInt(const Json& object, std::string_view member, int& out) {
    int64_t v = 0;
    if (!TryGetWideInt(object, member, v) || v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

// Like TryGetInt, but a number beyond the int range reads as the nearest int (a
// hand-edited 2147483648 as INT_MAX) instead of failing.
inline bool TryGetSaturatedInt(const Json& object, std::string_view member, int& out) {
    int64_t v = 0;
    if (!TryGetWideInt(object, member, v)) return false;
    out = int(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
    return true;
}

}  // namespace kh
