#pragma once
// One counter that every change of the player's money and of the items the player holds
// (the backpack and the hand) passes, with its reason, so that a long run can prove that
// nothing appeared or vanished on the way: what the player holds now must equal what was
// held when counting began plus every counted change. Debug builds and tests only; in a
// release build (KHUTOR_LEDGER undefined) every call compiles to nothing.
//
// Money reasons: "payment" (earned) and "purchase" (spent). Item reasons: "purchase",
// "sale", "reward", "use" (eaten, planted, placed as furniture), "handin" (given for a
// quest), "bin" (thrown out of the backpack), "pickup" (taken from the world: loose
// items, ripe beds, placed furniture).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kh {

#ifdef KHUTOR_LEDGER
inline constexpr bool kLedgerOn = true;
#else
inline constexpr bool kLedgerOn = false;
#endif

class Ledger {
public:
    using ItemUnits = std::map<int, int64_t>;  // units by itemID

    static void Money(int64_t amount, std::string_view reason) {
        if constexpr (kLedgerOn) RecordMoney(amount, reason);
    }
    static void Items(int itemID, int64_t units, std::string_view reason) {
        if constexpr (kLedgerOn)
            if (units != 0) RecordItems(itemID, units, reason);
    }

    // How the game reads what the player holds now; none while the scene has no such thing.
    using MoneyProbe = std::function<std::optional<int64_t>()>;
    using ItemsProbe = std::function<std::optional<ItemUnits>()>;
    static void SetMoneyProbe(MoneyProbe probe);
    static void SetItemsProbe(ItemsProbe probe);

    // Counting goes in stretches, one a scene: a scene load (a new game, a fresh start
    // after death) puts the holdings back to what the saves say, which no event explains.
    // Begin() takes what the probes read now as the start of a stretch; End() checks the
    // stretch while its scene still stands and keeps any difference for Check().
    static void Begin();
    static void End();

    struct Report {
        bool balanced = true;
        std::string problems;  // one line a difference, this stretch's and every earlier one's
        // The stretch's starting point, now and expected; the sums by reason over the run.
        std::string json;
    };
    static Report Check();

private:
    static void RecordMoney(int64_t amount, std::string_view reason);
    static void RecordItems(int itemID, int64_t units, std::string_view reason);
    static Report Measure(bool whole);
};

}  // namespace kh
