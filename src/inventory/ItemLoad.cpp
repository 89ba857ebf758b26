#include "inventory/ItemLoad.h"

#include <charconv>

namespace kh {
namespace {

void AppendInt(std::string& out, int value) {
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

}  // namespace

// Written by hand rather than through a Json value: the file is rewritten after every
// change, and building a document of small objects costs ten times the text.
void AppendJson(std::string& out, const ItemLoad& record) {
    out += R"({"id":)";
    AppendInt(out, record.id);
    out += R"(,"amount":)";
    AppendInt(out, record.amount);
    out += R"(,"slotIndex":)";
    AppendInt(out, record.slotIndex);
    out += '}';
}

// An amount out of range is the loader's to judge (skipped or clamped), not a reason to
// refuse the whole file.
bool ReadJson(const Json& in, ItemLoad& record) {
    return TryGetInt(in, "id", record.id) && TryGetSaturatedInt(in, "amount", record.amount) &&
           TryGetInt(in, "slotIndex", record.slotIndex);
}

}  // namespace kh
