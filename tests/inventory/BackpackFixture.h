#pragma once
// A small scene around the real backpack interface: a camera with the hold point in
// front of it, a player, the message panel, a test catalogue, and the backpack built by
// the same code as the village's. A private data directory and preference store stand
// in for the device; Restart() shows what the next start would find, KillDuring() what
// it finds after a kill at a named moment of a move.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "furnishing/FurnitureItem.h"
#include "inventory/Inventory.h"
#include "inventory/Item.h"
#include "inventory/SaveLoadInventory.h"
#include "inventory/Slot.h"
#include "platform/base/KillPoints.h"
#include "platform/base/Log.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/storage/Files.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "player/MessageManager.h"
#include "player/MyObjectTag.h"
#include "scenes/SceneBuilder.h"
#include "scenes/village/BackpackUi.h"

namespace kh::test {

// Item ids of the test catalogue.
enum TestItem : int { kCoin = 0, kNail, kKeys, kBolt, kLamp, kTestItemCount };
constexpr int kEmpty = -1;

struct Stack {
    int id = kEmpty;
    int amount = 0;
    bool operator==(const Stack&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Stack& s) {
    return s.id == kEmpty ? os << "empty" : os << s.id << "x" << s.amount;
}

class BackpackTest : public ::testing::Test {
public:
    static constexpr float kFrame = 0.02f;
    static constexpr int kSlotCount = 10;

protected:
    void SetUp() override {
        Log::SetQuiet(true);
        std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/khutor-inv-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        Files::SetDataDirectory(dir_);
        PreferenceStore::Close();
        PreferenceStore::Open(dir_ + "/prefs.db");
    }
    void TearDown() override {
        world_.reset();
        PreferenceStore::Close();
        Files::SetDataDirectory("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Builds the scene and runs its first frame (every start step).
    void StartGame() {
        world_ = std::make_unique<World>();
        input_ = &world_->AddSystem<InputSystem>();
        world_->AddSystem<UiSystem>();
        world_->AddSystem<PhysicsWorld>();
        world_->BuildScene("BackpackTest", [this](World& w) { Build(w); });
        Frames(1);
    }
    // The game quits (everything flushed stays) and starts again.
    void Restart() {
        world_.reset();
        PreferenceStore::Close();
        PreferenceStore::Open(dir_ + "/prefs.db");
        StartGame();
    }

    World& GetWorld() { return *world_; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world_->Frame(kFrame);
    }

    // --- the backpack ---
    Slot& SlotAt(int i) { return *ui_.inventory->slots[size_t(i)]; }
    Inventory& Backpack() { return *ui_.inventory; }
    Item& Template(int id) { return *catalogue_[size_t(id)]; }

    // A stack put straight into slot i, as if it had been picked up earlier.
    Item& Put(int slot, int id, int amount) {
        Object& copy = world_->Instantiate(Template(id).GetObject(), &SlotAt(slot).GetObject());
        Item& item = *copy.GetComponent<Item>();
        item.amountInStack = amount;
        SlotAt(slot).Store(item);
        return item;
    }
    void Fill(const std::vector<Stack>& stacks) {
        for (size_t i = 0; i < stacks.size(); ++i)
            if (stacks[i].id != kEmpty) Put(int(i), stacks[i].id, stacks[i].amount);
    }
    // Every slot's stack, as the slots' children show it.
    std::vector<Stack> Contents() {
        std::vector<Stack> out;
        for (auto& slot : ui_.inventory->slots) {
            Object& element = slot->GetObject();
            Item* item = nullptr;
            for (int c = 1; c < element.ChildCount() && !item; ++c)
                if (!element.GetChild(c)->IsDestroyRequested()) item = element.GetChild(c)->GetComponent<Item>();
            out.push_back(item ? Stack{item->itemID, item->amountInStack} : Stack{});
        }
        return out;
    }
    static std::vector<Stack> Slots(std::vector<Stack> first) {
        first.resize(kSlotCount);
        return first;
    }

    // A stack lying loose in the world.
    Item& Loose(int id, int amount, Vec3 position) {
        Object& copy = world_->Instantiate(Template(id).GetObject(), position, Quat::Identity());
        Item& item = *copy.GetComponent<Item>();
        item.amountInStack = amount;
        item.MakeLoose();
        return item;
    }

    // --- kills ---
    // Plays `setUp` and then `move` in a child process that dies the k-th time the move
    // reaches the kill point `moment` (src/platform/base/KillPoints.h), for every k until
    // the move runs to its end; after each, the next two starts must show `check`.
    void KillDuring(const char* moment, const std::function<void()>& setUp, const std::function<void()>& move,
                    const std::function<void()>& check) {
        for (int k = 1;; ++k) {
            SCOPED_TRACE(std::string("killed at ") + moment + " " + std::to_string(k));
            world_.reset();
            PreferenceStore::Close();
            for (const char* name : {"/DataInventory.json", "/prefs.db", "/prefs.db-wal"})
                std::filesystem::remove(dir_ + name);
            pid_t pid = fork();
            if (pid == 0) {
                PreferenceStore::Open(dir_ + "/prefs.db");
                setUp();
                if (HasFailure()) _exit(2);  // gtest in the child cannot report it
                killMoment_ = moment;
                killAt_ = k;
                KillPoints::SetHookForTests(&KillAtTheChosenMoment);
                move();
                _exit(1);  // the move ended before its k-th time there
            }
            int status = 0;
            waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_NE(WEXITSTATUS(status), 2) << "the set-up failed";
            PreferenceStore::Open(dir_ + "/prefs.db");
            for (int start = 0; start < 2; ++start) {
                Restart();
                Frames(2);  // the start-up put-back saves one frame on
                check();
            }
            if (WEXITSTATUS(status) == 1) return;
        }
    }
    // Units of `id` in the slots and the hand.
    int UnitsOf(int id) {
        int units = 0;
        for (const Stack& s : Contents()) units += s.id == id ? s.amount : 0;
        if (Held() && Held()->itemID == id && !Held()->GetObject().IsDestroyRequested())
            units += Held()->amountInStack;
        return units;
    }

    // --- the file ---
    std::string FilePath() const { return dir_ + "/DataInventory.json"; }
    std::string FileText() const {
        std::string text;
        Files::ReadAllText(FilePath(), text);
        return text;
    }
    void WriteFile(const std::string& text) const { ASSERT_TRUE(Files::WriteAllTextAtomic(FilePath(), text)); }

    // --- fingers on the real interface ---
    Vec2 Centre(const Component& element) {
        return element.GetObject().GetComponent<RectTransform>()->ScreenRect().Center();
    }
    void Click(const std::string& button) {
        std::string error;
        ASSERT_TRUE(UiSystem::Current()->Click(button, error)) << error;
        Frames(2);
    }
    void OpenBackpack() {
        Click("BackpackButton");
        ASSERT_TRUE(ui_.panel->ActiveInHierarchy());
        Frames(1);  // the grid is laid out in the first frame it is shown
    }
    // One finger: down at `from`, a move half-way, up at `to`, a frame for each.
    void Drag(Vec2 from, Vec2 to) {
        input_->PointerDown(0, from);
        Frames(1);
        input_->PointerMove(0, from + (to - from) * 0.5f);
        Frames(1);
        input_->PointerMove(0, to);
        Frames(1);
        input_->PointerUp(0, to);
        Frames(1);
    }
    void DragSlot(int from, int to) { Drag(Centre(SlotAt(from)), Centre(SlotAt(to))); }
    void DragSlotTo(int from, const Component& area) { Drag(Centre(SlotAt(from)), Centre(area)); }

    // --- messages ---
    std::string Message() const { return messagePanel_->ActiveSelf() ? messageText_->text : std::string(); }

    // --- the hand ---
    Object& HoldPoint() { return *holdPoint_; }
    Item* Held() { return holdPoint_->ChildCount() > 0 ? holdPoint_->GetChild(0)->GetComponent<Item>() : nullptr; }

    std::string dir_;
    std::unique_ptr<World> world_;
    InputSystem* input_ = nullptr;
    BackpackUi ui_;
    std::vector<Item*> catalogue_;
    Handle<Object> holdPoint_;
    Handle<Object> player_;
    Handle<Object> camera_;
    Handle<Object> messagePanel_;
    Handle<Text> messageText_;
    // More of the scene, built after the backpack: what the move works on.
    std::function<void(World&)> moreScene_;

private:
    static inline const char* killMoment_ = "";
    static inline int killAt_ = 0;
    static void KillAtTheChosenMoment(const char* name) {
        if (std::strcmp(name, killMoment_) == 0 && --killAt_ == 0) _exit(0);
    }

    Item& MakeTemplate(World& w, int id, const char* name, int maxStack, const char* type = "") {
        Object& o = w.CreateTemplate(name);
        o.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        o.AddComponent<Rigidbody>();
        auto& item = o.AddComponent<Item>();
        item.itemID = id;
        item.maxStackSize = maxStack;
        item.itemType = type;
        item.itemName = name;
        item.itemDescription = std::string("About ") + name;
        item.positionItem = {0.1f, 0.2f, 0.3f};
        item.rotationItem = {0, 90, 0};
        item.MakeStored();
        return item;
    }

    void Build(World& w) {
        SceneBuilder b(w);
        catalogue_ = {&MakeTemplate(w, kCoin, "Coin", 1000), &MakeTemplate(w, kNail, "Nail", 10),
                      &MakeTemplate(w, kKeys, "Keys", 1, Item::kNonRemovable), &MakeTemplate(w, kBolt, "Bolt", 1000),
                      &MakeTemplate(w, kLamp, "Lamp", 1)};
        // The lamp: a glowing surface and its light as first child.
        Object& lamp = catalogue_[kLamp]->GetObject();
        auto glass = Material::Create("LampGlass");
        glass->EnableKeyword("_EMISSION");
        lamp.AddComponent<MeshRenderer>(Primitives::Box({0.2f, 0.2f, 0.2f}), glass);
        auto& furniture = lamp.AddComponent<FurnitureItem>();
        furniture.furnitureName = "Lamp";
        furniture.furnitureTag = FurnitureItem::kLampTag;
        furniture.defaultMaterial = glass;
        lamp.AddComponent<MyObjectTag>();
        w.CreateObject("Light", &lamp);

        SceneNode body = b.Root("Player").Tag("Player").At({0, 0, 0});
        player_ = &body.Obj();
        SceneNode eye = body.Child("MainCamera").Tag("MainCamera").At({0, 1.6f, 0});
        eye.Add<Camera>();
        camera_ = &eye.Obj();
        holdPoint_ = &eye.Child("HoldPoint").At({0.35f, -0.35f, 0.8f}).Obj();

        SceneNode canvas = b.Root("OnFootUi");
        canvas.Add<Canvas>();
        SceneNode panel = canvas.Child("MessagePanel");
        panel.Add<RectTransform>();
        SceneNode text = panel.Child("MessageText");
        text.Add<RectTransform>();
        messageText_ = &text.Add<Text>();
        panel.Inactive();
        messagePanel_ = &panel.Obj();
        auto& messages = b.Root("Messages").Add<MessageManager>();
        messages.messagePanel = &panel.Obj();
        messages.messageText = messageText_;

        ui_ = BuildBackpackUi(b, BackpackRefs{canvas, holdPoint_.Get(), player_.Get(), catalogue_});
        if (moreScene_) moreScene_(w);
        auto faults = b.Check();
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
};

}  // namespace kh::test
