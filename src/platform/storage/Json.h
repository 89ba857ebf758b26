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

// Reads an integer member of any size, saturated to the int range (a hand-edited
// 2147483648 reads as INT_MAX, not as a failure); false for a missing or non-integer one.
inline bool TryGetSaturatedInt(const Json& object, std::string_view member, int& out) {
    if (!object.is_object()) return false;
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        out = int(std::min<uint64_t>(it->get<uint64_t>(), uint64_t(INT_MAX)));
        return true;
    }
    out = int(std::clamp<int64_t>(it->get<int64_t>(), INT_MIN, INT_MAX));
    return true;
}

// Reads an integer member that fits in an int; false when `object` is not an object,
// the member is missing, or it holds anything else (a string, a fraction, a huge number).
inline bool TryGetInt(const Json& object, std::string_view member, int& out) {
    if (!object.is_object()) return false;
    auto it = object.find(member);
    if (it == object.end() || !it->is_number_integer()) return false;
    if (it->is_number_unsigned()) {
        uint64_t u = it->get<uint64_t>();
        if (u > uint64_t(INT_MAX)) return false;
        out = int(u);
        return true;
    }
    int64_t v = it->get<int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
    out = int(v);
    return true;
}

}  // namespace kh
