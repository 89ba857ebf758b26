/*
 * Sums the recorded changes of money and items and compares start plus sum with what the probes
 * read now. Begin zeroes the stretch's sums and reads the starting holdings, the Record calls add
 * to the sums, and End measures the stretch and keeps its problems for later reports. All of it
 * shares one static State, whose totals by reason are not reset and so cover the whole run.
 */
#include "platform/core/Ledger.h"

#include <cstdio>
#include <cstdlib>

namespace kh {
namespace {

struct State {
    Ledger::MoneyProbe moneyProbe;
    Ledger::ItemsProbe itemsProbe;
    // Empty outside a stretch, and also when the probe had nothing to read at Begin; the
    // comparison is then skipped.
    std::optional<int64_t> moneyStart;
    std::optional<Ledger::ItemUnits> itemsStart;
    // std::less<> lets find take a string_view, so a std::string is built only for a reason not
    // met before.
    std::map<std::string, int64_t, std::less<>> moneyByReason;
    std::map<std::string, int64_t, std::less<>> moneyEvents;
    std::map<std::string, Ledger::ItemUnits, std::less<>> itemsByReason;
    int64_t moneySum = 0;  // this stretch's
    Ledger::ItemUnits itemsSum;
    int stretches = 0;
    std::string earlierProblems;
};

State& S() {
    static State s;
    return s;
}

std::string Quote(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string UnitsJson(const Ledger::ItemUnits& units) {
    std::string out = "{";
    for (const auto& [id, n] : units) {
        // A size of 1 is just the opening brace, so the comma precedes each pair but the first:
        // {"1":2,"5":3}.
        if (out.size() > 1) out += ",";
        out += Quote(std::to_string(id)) + ":" + std::to_string(n);
    }
    return out + "}";
}

// A run over several starts of the game (the career) keeps every money event in the file
// KHUTOR_MONEY_LOG names, a line "amount reason" each, so that a script can add them up
// over all the starts: each start's own counting begins afresh.
void AppendToMoneyLog(int64_t amount, std::string_view reason) {
    // Read once, at the first recorded change; setting the variable later in the process has no
    // effect.
    static const char* const path = std::getenv("KHUTOR_MONEY_LOG");
    if (!path || !*path) return;
    if (FILE* f = std::fopen(path, "a")) {
        // A string_view need not end in a null character, so its length is passed along.
        std::fprintf(f, "%lld %.*s\n", static_cast<long long>(amount), int(reason.size()), reason.data());
        std::fclose(f);
    }
}

}  // namespace

void Ledger::SetMoneyProbe(MoneyProbe probe) {
    S().moneyProbe = std::move(probe);
}
void Ledger::SetItemsProbe(ItemsProbe probe) {
    S().itemsProbe = std::move(probe);
}

void Ledger::RecordMoney(int64_t amount, std::string_view reason) {
    State& s = S();
    auto it = s.moneyByReason.find(reason);
    if (it == s.moneyByReason.end()) it = s.moneyByReason.emplace(std::string(reason), 0).first;
    it->second += amount;
    auto count = s.moneyEvents.find(reason);
    if (count == s.moneyEvents.end()) count = s.moneyEvents.emplace(std::string(reason), 0).first;
    ++count->second;
    s.moneySum += amount;
    AppendToMoneyLog(amount, reason);
}

void Ledger::RecordItems(int itemID, int64_t units, std::string_view reason) {
    State& s = S();
    auto it = s.itemsByReason.find(reason);
    if (it == s.itemsByReason.end()) it = s.itemsByReason.emplace(std::string(reason), ItemUnits{}).first;
    it->second[itemID] += units;
    s.itemsSum[itemID] += units;
}

void Ledger::Begin() {
    State& s = S();
    ++s.stretches;
    s.moneySum = 0;
    s.itemsSum.clear();
    s.moneyStart = s.moneyProbe ? s.moneyProbe() : std::nullopt;
    s.itemsStart = s.itemsProbe ? s.itemsProbe() : std::nullopt;
}

void Ledger::End() {
    State& s = S();
    if (!s.moneyStart && !s.itemsStart) return;
    // Assigned, not appended: Measure begins its text with the earlier problems, so the result
    // already contains them.
    s.earlierProblems = Measure(false).problems;
    // With both starts cleared, a second End before the next Begin returns early and does not
    // report a problem twice.
    s.moneyStart.reset();
    s.itemsStart.reset();
}

Ledger::Report Ledger::Check() {
    return Measure(true);
}

// With `whole`, a stretch that has nothing to count (a scene without a balance or a
// backpack) does not balance either: a check there proves nothing.
Ledger::Report Ledger::Measure(bool whole) {
    State& s = S();
    Report r;
    r.problems = s.earlierProblems;
    r.balanced = r.problems.empty();
    // Without recorded changes a comparison would prove nothing, so such a build reports itself as
    // unbalanced and does not give a false pass.
    if (!kLedgerOn) {
        r.balanced = false;
        r.problems = "this build keeps no ledger (a release build)\n";
        r.json = "{\"on\":false}";
        return r;
    }
    std::optional<int64_t> moneyNow = s.moneyProbe ? s.moneyProbe() : std::nullopt;
    std::optional<ItemUnits> itemsNow = s.itemsProbe ? s.itemsProbe() : std::nullopt;

    std::string money = "{";
    if (s.moneyStart && moneyNow) {
        const int64_t start = s.moneyStart.value_or(0), now = moneyNow.value_or(0);
        // A start of 100 with counted changes of +30 and -50 expects 80; a reading of 95 is then a
        // problem.
        const int64_t expected = start + s.moneySum;
        money += "\"start\":" + std::to_string(start) + ",\"now\":" + std::to_string(now) +
                 ",\"expected\":" + std::to_string(expected) + ",";
        if (now != expected) {
            r.balanced = false;
            r.problems += "stretch " + std::to_string(s.stretches) + ", money: " + std::to_string(now) +
                          " held, " + std::to_string(expected) +
                          " expected from the start and the counted changes\n";
        }
    }
    money += "\"byReason\":{";
    bool first = true;
    for (const auto& [reason, sum] : s.moneyByReason) {
        // RecordMoney fills both maps under the same reason, so the event count looked up here
        // already exists.
        money += (first ? "" : ",") + Quote(reason) + ":{\"sum\":" + std::to_string(sum) +
                 ",\"events\":" + std::to_string(s.moneyEvents[reason]) + "}";
        first = false;
    }
    money += "}}";

    std::string items = "{";
    if (s.itemsStart && itemsNow) {
        ItemUnits expected = *s.itemsStart;
        for (const auto& [id, n] : s.itemsSum) expected[id] += n;
        // Zero counts are dropped on both sides, so an item gained and then used up equals one the
        // probe does not list.
        std::erase_if(expected, [](const auto& e) { return e.second == 0; });
        ItemUnits now = *itemsNow;
        std::erase_if(now, [](const auto& e) { return e.second == 0; });
        items += "\"start\":" + UnitsJson(*s.itemsStart) + ",\"now\":" + UnitsJson(now) +
                 ",\"expected\":" + UnitsJson(expected) + ",";
        if (now != expected) {
            r.balanced = false;
            ItemUnits ids = now;
            // Adding 0 creates a missing key without changing a value. That makes ids the union of
            // both maps, so an item that is expected but no longer held is reported too.
            for (const auto& [id, n] : expected) ids[id] += 0;
            for (const auto& [id, unused] : ids)
                if (now[id] != expected[id])
                    r.problems += "stretch " + std::to_string(s.stretches) + ", item " + std::to_string(id) +
                                  ": " + std::to_string(now[id]) + " held, " + std::to_string(expected[id]) +
                                  " expected\n";
        }
    }
    items += "\"byReason\":{";
    first = true;
    for (const auto& [reason, units] : s.itemsByReason) {
        items += (first ? "" : ",") + Quote(reason) + ":" + UnitsJson(units);
        first = false;
    }
    items += "}}";
    if (whole && (!s.moneyStart || !moneyNow))
        r.problems += "money: nothing to count (no balance in this scene)\n";
    if (whole && (!s.itemsStart || !itemsNow))
        r.problems += "items: nothing to count (no backpack in this scene)\n";
    // Worked out afresh because the nothing-to-count lines above add problems without touching
    // balanced.
    r.balanced = r.problems.empty();
    r.json = std::string("{\"on\":true,\"balanced\":") + (r.balanced ? "true" : "false") +
             ",\"stretches\":" + std::to_string(s.stretches) + ",\"money\":" + money + ",\"items\":" + items +
             "}";
    return r;
}

}  // namespace kh
