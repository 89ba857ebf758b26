#pragma once
// A list of records as the one-member object {"items":[...]}, written compactly.
// T provides AppendJson(std::string&, const T&) (one compact object) and
// ReadJson(const Json&, T&).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Json.h"

namespace kh {

class CustomJSON {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> items;
    };

    template <class T>
    static std::string ToJson(const std::vector<T>& list) {
        std::string text = R"({"items":[)";
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) text += ',';
            AppendJson(text, list[i]);
        }
        text += "]}";
        return text;
    }

    // The wrapper, its list and a record, with room for records that nest a little.
    static constexpr int kMaxDepth = 6;

    // Nothing for text that is not a wrapper of well-formed records, or nests deeper
    // than any record does.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view json) {
        Json top;
        if (!JsonDepthWithin(json, kMaxDepth) || !TryParseJson(json, top) || !top.is_object()) return std::nullopt;
        auto it = top.find("items");
        if (it == top.end() || !it->is_array()) return std::nullopt;
        Wrapper<T> wrapper;
        wrapper.items.reserve(it->size());
        for (const Json& entry : *it) {
            T record{};
            if (!ReadJson(entry, record)) return std::nullopt;
            wrapper.items.push_back(record);
        }
        return std::move(wrapper.items);
    }
};

}  // namespace kh
