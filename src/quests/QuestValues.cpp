/*
 * Gives quest code a plain int whatever the store holds, falling back to 0 without changing the
 * stored value. The ranged reader builds on the plain one, and each keeps its own set of keys
 * already warned about.
 */
#include "quests/QuestValues.h"

#include <set>
#include <string>

#include "platform/base/Log.h"
#include "platform/storage/PreferenceStore.h"

namespace kh {

int QuestValues::Read(std::string_view questName) {
    PreferenceType type = PreferenceStore::TypeOf(questName);
    if (type == PreferenceType::Int) return PreferenceStore::GetInt(questName);
    if (type != PreferenceType::None) {
        static std::set<std::string, std::less<>> warned;
        // The insert succeeds for a new key only, which limits the warning to one per key and run.
        if (warned.insert(std::string(questName)).second)
            Log::Warning("Квест \"" + std::string(questName) + "\" хранится не целым числом; читается как 0.");
    }
    return 0;
}

int QuestValues::Read(std::string_view questName, int highest) {
    int value = Read(questName);
    // With highest 3, a stored 3 is returned as it is, while 4 and -1 both read 0.
    if (value >= 0 && value <= highest) return value;
    static std::set<std::string, std::less<>> warned;
    if (warned.insert(std::string(questName)).second)
        Log::Warning("Квест \"" + std::string(questName) + "\" хранит " + std::to_string(value) +
                     ", вне 0.." + std::to_string(highest) + "; читается как 0.");
    return 0;
}

void QuestValues::Write(std::string_view questName, int value) {
    PreferenceStore::SetInt(questName, value);
}

}  // namespace kh
