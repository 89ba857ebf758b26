#include "inventory/ItemLoad.h"

namespace kh {

void WriteJson(Json& out, const ItemLoad& record) {
    out["id"] = record.id;
    out["amount"] = record.amount;
    out["slotIndex"] = record.slotIndex;
}

bool ReadJson(const Json& in, ItemLoad& record) {
    return TryGetInt(in, "id", record.id) && TryGetInt(in, "amount", record.amount) &&
           TryGetInt(in, "slotIndex", record.slotIndex);
}

}  // namespace kh
