#include "furnishing/FurnitureSystem.h"

#include <string>
#include <vector>

#include "platform/storage/PreferenceStore.h"

namespace kh {
namespace {

constexpr std::string_view kKeysKey = "Furniture_Keys";
constexpr std::string_view kRecordSuffixes[] = {"_Name", "_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ"};

// `list` without its first entry equal to `entry`; the other entries keep their order.
std::string WithoutFirstEntry(std::string_view list, std::string_view entry) {
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        size_t comma = list.find(',', start);
        parts.push_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    for (auto it = parts.begin(); it != parts.end(); ++it)
        if (*it == entry) {
            parts.erase(it);
            break;
        }
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) out += ',';
        out += parts[i];
    }
    return out;
}

}  // namespace

void FurnitureSystem::DeleteFurnitureData(std::string_view uniqueId) {
    if (uniqueId.empty()) return;
    const std::string base = "Furniture_" + std::string(uniqueId);
    for (std::string_view suffix : kRecordSuffixes) PreferenceStore::DeleteKey(base + std::string(suffix));
    PreferenceStore::SetString(kKeysKey, WithoutFirstEntry(PreferenceStore::GetString(kKeysKey), base));
    PreferenceStore::Save();
}

}  // namespace kh
