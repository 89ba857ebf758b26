// The backpack file "DataInventory.json" at start: whatever it holds, the backpack loads
// without a fault, a pickup of every kind onto the loaded stacks keeps every unit, and
// the file the game then writes loads back to the same backpack.
#include <cstdlib>

#include "inventory/BackpackFixture.h"

namespace {

using namespace kh;
using namespace kh::test;

int Units(const std::vector<Stack>& stacks, int id) {
    int n = 0;
    for (const Stack& s : stacks) n += s.id == id ? s.amount : 0;
    return n;
}

class BackpackFromFile : public BackpackTest {
public:
    void TestBody() override {}

    void Play(const std::string& file) {
        SetUp();
        WriteFile(file);
        StartGame();
        for (const Stack& s : Contents())
            if (s.id != kEmpty && (s.amount < 1 || s.amount > Item::kMaxAmount))
                Fail("a loaded stack is out of range");
        // One loose stack of every kind, picked up: units go onto stacks or into a slot,
        // or the stack stays in the world for want of room; none appear or vanish.
        for (int id = 0; id < kTestItemCount; ++id) {
            const int before = Units(Contents(), id);
            Item& loose = Loose(id, 3, {0, 1, 2});
            const Inventory::AddResult result = Backpack().AddItem(loose);
            // Refused for want of room, the rest stays loose in the world.
            const int left = result == Inventory::AddResult::NoRoom ? loose.amountInStack : 0;
            Frames(1);
            if (Units(Contents(), id) != before + 3 - left) Fail("a pickup made or lost units");
        }
        const std::vector<Stack> saved = Contents();
        Restart();
        if (Contents() != saved) Fail("the file the game wrote does not load back to the same backpack");
        TearDown();
    }

private:
    static void Fail(const char* what) {
        std::fprintf(stderr, "backpack: %s\n", what);
        std::abort();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    BackpackFromFile game;
    game.Play(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
