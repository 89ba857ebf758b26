// Garden beds on a pinned wall clock: planting from the hand, ripening, harvest, and
// what a start finds in the saved keys.
#include <optional>
#include <string>

#include "garden/GardenItem.h"
#include "garden/GardenItemManager.h"
#include "garden/GardenSystem.h"
#include "garden/ShowButtonGarden.h"
#include "garden/TimerController.h"
#include "inventory/BackpackFixture.h"
#include "inventory/Hand.h"
#include "inventory/TestSave.h"
#include "platform/physics/Collider.h"
#include "platform/util/Clock.h"

namespace kh::test {
namespace {

constexpr int64_t kT0 = Clock::Ticks(2026, 5, 1, 12, 0, 0);
constexpr int64_t kSecond = Clock::TicksPerSecond;
constexpr int kSeed = kBolt;  // the test catalogue's bolt stands for a seed packet
// Heights along the bed's local z. A planted product sits at kLower, and a ripe one is raised by
// kTop to -0.25 + 0.3 = 0.05.
constexpr float kLower = -0.25f, kTop = 0.3f;

class GardenTest : public BackpackTest {
protected:
    void SetUp() override {
        // The clock is pinned after the base set-up and released before the base tear-down, so the
        // fixed time does not leak into later tests.
        BackpackTest::SetUp();
        Clock::SetTestNow(kT0);
    }
    void TearDown() override {
        Clock::SetTestNow(std::nullopt);
        BackpackTest::TearDown();
    }

    // The backpack scene plus a seed kind, its manager, one bed in front of the camera
    // with its own countdown and label, and the plant button.
    void StartGarden() {
        // Has to come first: the world, the item templates, the hold point and the OnFootUi canvas
        // used below come from it.
        StartGame();
        World& w = GetWorld();
        Object& product = w.CreateTemplate("Radish");
        product.AddComponent<BoxCollider>().size = {0.2f, 0.2f, 0.2f};
        product.GetComponent<BoxCollider>()->SetTrigger(true);
        product.AddComponent<Rigidbody>().SetKinematic(true);
        // The product is a coin item, which is how the harvest test recognises it in the backpack.
        product.AddComponent<Item>().itemID = kCoin;
        // Added to the template itself, so the copies SeedsInHand instantiates later carry the
        // seed data.
        auto& seed = Template(kSeed).GetObject().AddComponent<GardenItem>();
        seed.seedId = 1;
        seed.seedName = "Редис";
        seed.maturationTime = 60;
        seed.matureProduct = &product;
        seed.lowerPlacementPoint = kLower;
        seed.topPlacementPoint = kTop;

        w.CreateObject("GardenItemManager").AddComponent<GardenItemManager>().availableGardenItems = {&seed};

        Object& canvas = *w.FindByPath("OnFootUi");
        Object& label = w.CreateObject("GardenTimerLabel", &canvas);
        label.AddComponent<RectTransform>();
        timerText_ = &label.AddComponent<Text>();
        Object& buttonObject = w.CreateObject("SeedButton", &canvas);
        buttonObject.AddComponent<RectTransform>();
        buttonObject.AddComponent<Image>();
        seedButton_ = &buttonObject.AddComponent<Button>();
        w.CreateObject("Caption", &buttonObject).AddComponent<Text>();
        buttonObject.SetActive(false);
        auto& plantButton = w.CreateObject("ShowButtonGarden").AddComponent<ShowButtonGarden>();
        plantButton.materialHold = &HoldPoint();
        plantButton.seedButton = seedButton_;

        // The GardenBed_1_ keys the tests read begin with this object's name, while the timer's
        // keys are set by hand below.
        bed_ = &w.CreateObject("GardenBed_1");
        bed_->SetTag(GardenSystem::kRegionTag);
        bed_->SetPositionAndRotation({0, 1.6f, 3}, Quat::Euler(-90, 0, 0));  // local z up
        bed_->AddComponent<BoxCollider>().size = {1, 1, 0.1f};
        // Takes child slot 0, so a product lands in slot 1; Product() and the child counts rely on
        // this.
        w.CreateObject("Soil", bed_.Get());
        auto& timer = bed_->AddComponent<TimerController>();
        timer.timerText = timerText_;
        timer.saveKeyTimerRunning = "GardenTimer_1_Running";
        timer.saveKeyTimerStartTime = "GardenTimer_1_Start";
        timer.labelAnchor = bed_;
        timer_ = &timer;
        auto& garden = bed_->AddComponent<GardenSystem>();
        garden.materialHold = &HoldPoint();
        garden.timerController = &timer;
        garden.tSave = w.FindFirst<TestSave>();
        garden_ = &garden;
        // The bed reads its saved keys in this first frame, so a test that wants a restored bed
        // must write them before calling StartGarden.
        Frames(1);
    }

    // Puts a copy of the seed template in the hand with the given count and runs a frame so the
    // scene can react to it. The returned reference is of use only while the stack lives; planting
    // the last seed empties the hand.
    Item& SeedsInHand(int count) {
        Object& copy = GetWorld().Instantiate(Template(kSeed).GetObject(), &HoldPoint());
        Item& seeds = *copy.GetComponent<Item>();
        seeds.amountInStack = count;
        Hand::Take(seeds, HoldPoint(), seeds.positionItem, seeds.rotationItem);
        Frames(1);
        return seeds;
    }
    // The leading frame lets the look find the bed and show the button. A failed ASSERT returns
    // from this helper only, and the calling test goes on.
    void PlantByButton() {
        Frames(1);
        ASSERT_TRUE(seedButton_->GetObject().ActiveSelf()) << "no ПОСАДИТЬ";
        ASSERT_EQ(seedButton_->Caption()->text, "ПОСАДИТЬ");
        Click("SeedButton");
    }
    // Moves the wall clock, not game time: one frame runs however many seconds are given. A
    // negative value sets the clock back.
    void Pass(int seconds) {
        Clock::SetTestNow(Clock::NowTicks() + seconds * kSecond);
        Frames(1);
    }

    // With the soil alone the count is 1 and there is no product; any second child counts as one,
    // even a stone.
    Object* Product() { return bed_->ChildCount() > 1 ? bed_->GetChild(1) : nullptr; }
    bool ProductSolid() { return Product() && Product()->GetComponent<Collider>()->Enabled(); }
    // The marker keeps a hidden label apart from one that is shown with stale text.
    std::string Label() { return timerText_->GetObject().ActiveInHierarchy() ? timerText_->text : "<hidden>"; }
    bool HasBedKeys() {
        return PreferenceStore::HasKey("GardenBed_1_SeedId") || PreferenceStore::HasKey("GardenBed_1_PlantTime") ||
               PreferenceStore::HasKey("GardenBed_1_IsMature");
    }

    Handle<Object> bed_;
    Handle<GardenSystem> garden_;
    Handle<TimerController> timer_;
    Handle<Text> timerText_;
    Handle<Button> seedButton_;
};

TEST_F(GardenTest, PlantingUsesOneSeedSinksTheProductAndRipensAfterItsTime) {
    StartGarden();
    // Guards the set-up: the height checks along local z mean something only if the bed's z axis
    // points up.
    ASSERT_NEAR((bed_->TransformDirection({0, 0, 1}) - Vec3::Up()).Length(), 0, 1e-4f);
    Item& seeds = SeedsInHand(3);
    PlantByButton();

    EXPECT_EQ(seeds.amountInStack, 2);
    EXPECT_EQ(PreferenceStore::GetInt("ItemCount"), 2);
    ASSERT_NE(Product(), nullptr);
    EXPECT_FALSE(ProductSolid());
    EXPECT_NEAR(Product()->LocalPosition().z, kLower, 1e-5f);
    EXPECT_EQ(PreferenceStore::GetInt("GardenBed_1_SeedId"), 1);
    // The planting moment is kept as decimal ticks in a string, not as an int preference.
    EXPECT_EQ(PreferenceStore::GetString("GardenBed_1_PlantTime"), std::to_string(kT0));
    EXPECT_EQ(PreferenceStore::GetInt("GardenBed_1_IsMature"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("GardenTimer_1_Running"), 1);
    EXPECT_EQ(Label(), "01:00");
    Frames(2);
    EXPECT_FALSE(seedButton_->GetObject().ActiveSelf()) << "a planted bed offers no ПОСАДИТЬ";

    // 20 of the 60 seconds are gone, which leaves 40.
    Pass(20);
    EXPECT_EQ(Label(), "00:40");
    // 20 + 41 = 61 seconds, just past the maturation time of 60.
    Pass(41);
    EXPECT_TRUE(ProductSolid());
    EXPECT_NEAR(Product()->LocalPosition().z, kLower + kTop, 1e-5f);
    EXPECT_EQ(PreferenceStore::GetInt("GardenBed_1_IsMature"), 1);
    EXPECT_EQ(PreferenceStore::GetInt("GardenTimer_1_Running"), 0);
    EXPECT_EQ(Label(), "<hidden>");
}

TEST_F(GardenTest, TheLastSeedEmptiesTheHand) {
    StartGarden();
    SeedsInHand(1);
    PlantByButton();
    EXPECT_EQ(Held(), nullptr);
    EXPECT_EQ(PreferenceStore::GetInt("Bool"), 1);
    EXPECT_NE(Product(), nullptr);
}

TEST_F(GardenTest, AKillRightAfterPlantingKeepsTheSeedAndTheBedTogether) {
    StartGarden();
    SeedsInHand(3);
    PlantByButton();
    // Closed without a Save, so only what planting itself flushed can be read back.
    PreferenceStore::Close();  // nothing unflushed survives
    PreferenceStore::Open(dir_ + "/prefs.db");
    EXPECT_EQ(PreferenceStore::GetInt("ItemCount"), 2);
    EXPECT_EQ(PreferenceStore::GetInt("GardenBed_1_SeedId", -1), 1);
}

TEST_F(GardenTest, AKillAnywhereInAPlantingLeavesTheSeedInTheHandOrInTheBed) {
    // The bed's keys are all a start has of a planted seed.
    auto planted = [] {
        // A key of the right type counts as one seed in the bed, so it can be added to the units
        // in the hand.
        return PreferenceStore::TypeOf("GardenBed_1_SeedId") == PreferenceType::Int ? 1 : 0;
    };
    for (int seeds : {2, 1}) {  // the hand keeps one, or empties
        for (const char* moment : {"garden-planted", "store-committed", "backpack-between"}) {
            SCOPED_TRACE(std::to_string(seeds) + " in the hand");
            // The arguments are the moment to die at, the set-up, the action and the check
            // afterwards. With 2 seeds the sum must be 2 + 0 if the planting was lost or 1 + 1 if
            // it was kept; 3 would be a duplicate and 1 a loss.
            KillDuring(
                moment,
                [&] {
                    StartGarden();
                    SeedsInHand(seeds);
                    // Writes the full hand to the store first, so the state before planting is one
                    // a restart can find.
                    GetWorld().FindFirst<TestSave>()->MyTestSave();
                },
                [&] { PlantByButton(); }, [&] { EXPECT_EQ(UnitsOf(kSeed) + planted(), seeds); });
        }
    }
}

TEST_F(GardenTest, HarvestErasesTheKeysOnlyOnceTheBedIsEmpty) {
    StartGarden();
    SeedsInHand(3);
    PlantByButton();
    Pass(61);
    Inventory::AddedItem.Raise();  // something else was taken: the bed still holds its product
    Frames(2);
    EXPECT_TRUE(HasBedKeys());

    // Lower the bed and look down at the ripe product, then take it with "ПОДБОР".
    bed_->SetPosition({0, 0.6f, 3});
    // The bed is now a metre below eye height, so the camera must be turned down to the product
    // for the look to reach it.
    camera_->SetRotation(Quat::LookRotation(Product()->Position() - camera_->Position()));
    Frames(2);
    Click("PickupButton");
    Frames(1);
    EXPECT_EQ(bed_->ChildCount(), 1);
    EXPECT_EQ(Contents()[0], (Stack{kCoin, 1}));
    EXPECT_FALSE(HasBedKeys());
    // Reopening without a Save shows that the harvest flushed the erased keys itself.
    PreferenceStore::Close();
    PreferenceStore::Open(dir_ + "/prefs.db");
    EXPECT_FALSE(HasBedKeys()) << "a kill would harvest twice";
}

TEST_F(GardenTest, ABedWithAProductOffersNoPlanting) {
    StartGarden();
    // Becomes the bed's second child, after the soil, which is what marks a bed as taken.
    GetWorld().CreateObject("Stone", bed_.Get());
    Item& seeds = SeedsInHand(3);
    Frames(1);
    EXPECT_FALSE(seedButton_->GetObject().ActiveSelf());
    // Goes round the hidden button, so the bed itself has to refuse: no seed spent and no key
    // written.
    ShowButtonGarden::Planted.Raise();
    EXPECT_EQ(seeds.amountInStack, 3);
    EXPECT_FALSE(HasBedKeys());
}

// One saved state and what a start must make of it. A negative plantedSecondsAgo puts the planting
// in the future, plantTimeText replaces the computed moment, and seedIdAsText stores the id as a
// string, in which case seedId is not used.
struct SavedBed {
    const char* what;
    int64_t plantedSecondsAgo;    // the saved planting moment
    const char* plantTimeText;    // instead of it, when set
    bool seedIdAsText;
    int seedId;
    int isMature;
    const char* label;            // what the countdown shows at start
    bool ripe;
    bool product;
};

class GardenRestore : public GardenTest, public ::testing::WithParamInterface<SavedBed> {};

TEST_P(GardenRestore, AStartRebuildsTheBedFromItsKeys) {
    const SavedBed& c = GetParam();
    // Run here just to open the store. StartGarden starts the game a second time, so the world of
    // this first start is dropped before the keys are saved and the bed is built.
    StartGame();  // the store is open; the bed reads its keys at its first frame
    if (c.seedIdAsText)
        PreferenceStore::SetString("GardenBed_1_SeedId", "1");
    else
        PreferenceStore::SetInt("GardenBed_1_SeedId", c.seedId);
    PreferenceStore::SetString("GardenBed_1_PlantTime",
                               c.plantTimeText ? c.plantTimeText : std::to_string(kT0 - c.plantedSecondsAgo * kSecond));
    PreferenceStore::SetInt("GardenBed_1_IsMature", c.isMature);
    world_.reset();
    PreferenceStore::Save();
    StartGarden();

    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(Product() != nullptr, c.product);
    EXPECT_EQ(ProductSolid(), c.ripe);
    if (c.ripe) {
        EXPECT_NEAR(Product()->LocalPosition().z, kLower + kTop, 1e-5f);
    }
    if (c.product) {
        // The bed is turned by -90 degrees about x, so a local +90 cancels it and the product
        // stands upright in the world.
        EXPECT_NEAR(Product()->LocalEulerAngles().x, 90, 1e-3f);
    }
    EXPECT_TRUE(PreferenceStore::HasKey("GardenBed_1_SeedId")) << "keys stay";
    if (c.plantTimeText) {
        // An unreadable moment is replaced by the current one, so the countdown begins again at
        // its full length and later starts find a valid time.
        EXPECT_EQ(PreferenceStore::GetString("GardenBed_1_PlantTime"), std::to_string(kT0));
    }
}

// With a maturation time of 60, 90 seconds ago is ripe and 20 seconds ago leaves 00:40. A saved
// ripe mark wins even at 5 seconds. A planting an hour ahead counts as no time passed, giving
// 01:00 and not 61:00. An unknown or mistyped seed id yields no product and no countdown.
INSTANTIATE_TEST_SUITE_P(
    Keys, GardenRestore,
    ::testing::Values(SavedBed{"ripe while closed", 90, nullptr, false, 1, 0, "<hidden>", true, true},
                      SavedBed{"saved ripe", 5, nullptr, false, 1, 1, "<hidden>", true, true},
                      SavedBed{"twenty seconds on", 20, nullptr, false, 1, 0, "00:40", false, true},
                      SavedBed{"clock set back", -3600, nullptr, false, 1, 0, "01:00", false, true},
                      SavedBed{"unreadable time", 0, "12ab", false, 1, 0, "01:00", false, true},
                      SavedBed{"negative time", 0, "-5", false, 1, 0, "01:00", false, true},
                      SavedBed{"unknown seed", 20, nullptr, false, 99, 0, "<hidden>", false, false},
                      SavedBed{"seed id of the wrong type", 20, nullptr, true, 1, 0, "<hidden>", false, false}),
    [](const auto& test) {
        // GoogleTest allows only letters, digits and underscores in parameter names, hence the
        // replaced spaces.
        std::string name = test.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(GardenTest, ACountdownNeverGrowsWhenTheClockGoesBack) {
    StartGarden();
    SeedsInHand(3);
    PlantByButton();
    Pass(30);
    EXPECT_EQ(Label(), "00:30");
    // Setting the clock back ten minutes must hold the label at 00:30, and the next 10 seconds
    // count from the new time down to 00:20, without waiting for the clock to catch up.
    Pass(-600);
    EXPECT_EQ(Label(), "00:30");
    Pass(10);
    EXPECT_EQ(Label(), "00:20");
}

TEST(TimerLabel, ShowsMinutesAndSecondsOnly) {
    const struct {
        int64_t seconds;
        const char* text;
    } cases[] = {{3600 + 120 + 5, "02:05"}, {59, "00:59"}, {600, "10:00"}, {3599, "59:59"}};
    for (const auto& c : cases) {
        std::string out;
        // The extra half second shows that parts of a second are cut, not rounded up: 59.5 seconds
        // reads 00:59. Whole hours are dropped, so 3725 seconds reads 02:05.
        TimerController::FormatRemaining(out, c.seconds * Clock::TicksPerSecond + Clock::TicksPerSecond / 2);
        EXPECT_EQ(out, c.text) << c.seconds;
    }
}

TEST(GardenItemManagerTest, OneManagerOutlivesAReloadAndASecondCopyGoes) {
    Log::SetQuiet(true);
    World world;
    auto build = [](World& w) {
        auto& seed = w.CreateObject("Seed").AddComponent<GardenItem>();
        seed.seedId = 7;
        w.CreateObject("GardenItemManager").AddComponent<GardenItemManager>();
    };
    world.BuildScene("first", build);
    world.Frame(0.02f);
    // A handle to the first scene's manager, compared with the instance after the reload to prove
    // it is the same object and not a new one.
    Handle<GardenItemManager> first = GardenItemManager::Instance();
    ASSERT_TRUE(first);
    world.BuildScene("second", build);
    // The second scene brings its own manager; by the end of this frame the copy must be gone.
    world.Frame(0.02f);
    EXPECT_EQ(GardenItemManager::Instance(), first.Get());
    EXPECT_EQ(world.FindAll<GardenItemManager>().size(), 1u);
    EXPECT_EQ(world.FindFirst<GardenItemManager>(), first.Get());
    // The new scene has a seed with id 7 as well, yet the surviving manager has to answer null for
    // it.
    EXPECT_EQ(first->GetGardenItemById(7), nullptr);
}

}  // namespace
}  // namespace kh::test
