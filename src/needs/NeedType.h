#pragma once
// Which need a refill raises. Consumables store their need in another order
// (NeedTypes, NeedItem.h); the two are mapped by a table, never by a cast.
namespace kh {

enum class NeedType { Health = 0, Food = 1, Water = 2, Fatigue = 3 };

}  // namespace kh
