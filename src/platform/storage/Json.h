#pragma once
// JSON for save files. Members keep the order they were added in and the output has no
// whitespace, so a file written by the game is byte-for-byte predictable.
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
