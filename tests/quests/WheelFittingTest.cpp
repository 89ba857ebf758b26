/*
 * Plays out fitting a wheel to a car and unlocking that car afterwards, on top of the quest
 * fixture's world, backpack and store. The first group of tests takes items into the hand, calls
 * the fitting place and checks the guide, the hand, the saved backpack and the stored keys. The
 * second group writes those same keys directly and checks which state the car's lock takes from
 * them. The two halves meet only in the preference store, so values written before a component's
 * start step decide how it begins.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>

#include "inventory/Hand.h"
#include "inventory/TestSave.h"
#include "platform/physics/Rigidbody.h"
#include "player/GemeObjectType.h"
#include "quests/ObjectSet.h"
#include "quests/OpenCar.h"
#include "quests/QuestFixture.h"
#include "vehicles/GetInCar.h"

namespace kh::test {
namespace {

// The bolt stands in for the wheel: the fitting knows a wheel by its kind name only.
constexpr int kWheel = kBolt;

class WheelTest : public QuestTest {
protected:
    // Must run before AddFittingPlace, which hands the action button made here to the fitting
    // place.
    void StartWheelGame() {
        StartQuestGame();
        Template(kWheel).GetObject().AddComponent<GemeObjectType>().type = ObjectSet::kWheelType;
        Object& button = GetWorld().CreateObject("ActionButton", GetWorld().FindByPath("OnFootUi"));
        button.AddComponent<RectTransform>();
        button.AddComponent<Image>();
        actionButton_ = &button.AddComponent<Button>();
    }

    // The fitting place with its guide straight ahead of the eye, `distance` away, after
    // its start (which may remove it).
    Handle<ObjectSet> AddFittingPlace(float distance) {
        Object& place = GetWorld().CreateObject("WheelFitPlace");
        Object& guide = GetWorld().CreateObject("WheelGuide", &place);
        guide.SetPosition({0, 1.6f, distance});
        // The box is 0.4 deep, so its near face lies 0.2 before its centre: a guide at 3.5 begins
        // at 3.3, still between the limits 3 and 4, and one at 4.5 begins at 4.3, still beyond 4.
        guide.AddComponent<BoxCollider>().size = {0.8f, 0.8f, 0.4f};
        guide.SetActive(false);
        // Kept outside the place's hierarchy, because a successful fit destroys the place and its
        // children while this object has to remain and be shown.
        Object& fitted = GetWorld().CreateObject("FittedWheel");
        fitted.SetActive(false);
        auto& set = place.AddComponent<ObjectSet>();
        set.helpObjects = &guide;
        set.ActiveObjects = &fitted;
        set.hold = &HoldPoint();
        set.universalButton = actionButton_;
        set.textButton = "ПОСТАВИТЬ КОЛЕСО";
        set.tSave = ui_.testSave;
        set.removeButton = ui_.putBackButton;
        guide_ = &guide;
        fitted_ = &fitted;
        // A handle reads as empty once its component is destroyed, so callers can test whether the
        // place survived the frame below.
        Handle<ObjectSet> handle = &set;
        Frames(1);
        return handle;
    }

    void TakeIntoHand(int slot) {
        OpenBackpack();
        DragSlotTo(slot, *ui_.handArea);
        Click("CloseBackpackButton");
    }
    // The guide is destroyed along with its parent place, so the handle is checked before it is
    // used.
    bool GuideShown() const { return guide_ && guide_->ActiveSelf(); }

    Handle<Button> actionButton_;
    Handle<Object> guide_, fitted_;
};

TEST_F(WheelTest, TheGuideShowsOnlyForTheWheelAndHidesWhenItGoesBack) {
    StartWheelGame();
    Put(0, kNail, 3);
    Put(1, kWheel, 1);
    AddFittingPlace(2);

    TakeIntoHand(0);
    EXPECT_FALSE(GuideShown()) << "a nail is no wheel";
    // The nail goes back first, so the wheel in slot 1 is taken into an empty hand.
    Click("PutBackButton");
    TakeIntoHand(1);
    EXPECT_TRUE(GuideShown());
    Click("PutBackButton");
    EXPECT_FALSE(GuideShown());
}

TEST_F(WheelTest, AWheelRestoredIntoTheHandAtStartShowsTheGuide) {
    StartWheelGame();
    AddFittingPlace(2);
    // A full backpack: the held item saved at the last quit comes back into the hand.
    Fill(std::vector<Stack>(kSlotCount, Stack{kNail, 1}));
    // 0 marks the hand as occupied; a completed fit stores 1 here.
    PreferenceStore::SetInt(TestSave::kBoolKey, 0);
    PreferenceStore::SetInt(TestSave::kIdKey, kWheel);
    PreferenceStore::SetInt(TestSave::kCountKey, 1);
    ui_.testSave->MyTestLoad();
    ASSERT_NE(Held(), nullptr);
    EXPECT_TRUE(GuideShown());
}

TEST_F(WheelTest, AKillAnywhereInTheFittingLeavesTheWheelInTheHandOrOnTheCar) {
    // Counts the wheel on the car as 1 or 0. Added to the units the player still has, the sum must
    // be 1: 0 would mean a lost wheel, 2 a duplicated one.
    auto fitted = [] { return PreferenceStore::GetInt(ObjectSet::kWheelSetKey, 0) == 1 ? 1 : 0; };
    for (const char* moment : {"wheel-fitted", "store-committed", "backpack-between"}) {
        Handle<ObjectSet> set;
        KillDuring(
            moment,
            [&] {
                StartWheelGame();
                // With a stored 1 the place would remove itself at start and no guide could
                // appear.
                PreferenceStore::SetInt(ObjectSet::kWheelSetKey, 0);
                Put(0, kWheel, 1);
                ui_.save->Save();
                set = AddFittingPlace(2);
                TakeIntoHand(0);
                ASSERT_TRUE(GuideShown());
            },
            [&] { set->Set(); }, [&] { EXPECT_EQ(UnitsOf(kWheel) + fitted(), 1); });
    }
}

TEST_F(WheelTest, TheFitIsOfferedWithin3ButAcceptedUpTo4) {
    StartWheelGame();
    Put(0, kWheel, 1);
    ObjectSet& set = *AddFittingPlace(3.5f);
    // Taken before the fit, because the reference `set` must not be used once the place is
    // destroyed.
    Handle<Object> place = &set.GetObject();
    TakeIntoHand(0);
    ASSERT_TRUE(GuideShown());
    Frames(2);
    EXPECT_FALSE(set.isButtonActive) << "3.5 m is too far for the offer";

    // Called directly, since at 3.5 the button makes no offer; this separates the limit for
    // accepting from the one for offering.
    set.Set();
    Frames(1);
    EXPECT_FALSE(place) << "the fitting place goes";
    EXPECT_FALSE(guide_);
    EXPECT_TRUE(fitted_->ActiveSelf());
    EXPECT_EQ(Held(), nullptr);
    EXPECT_FALSE(ui_.putBackButton->GetObject().ActiveSelf());
    EXPECT_EQ(ui_.putBackButton->onClick.RuntimeListenerCount(), 0);
    EXPECT_EQ(Message(), ObjectSet::kFittedMessage);
    EXPECT_EQ(QuestValues::Read(ObjectSet::kQuestKey), 2);
    EXPECT_EQ(PreferenceStore::GetInt(ObjectSet::kWheelSetKey), 1);
    EXPECT_EQ(PreferenceStore::GetInt(TestSave::kBoolKey), 1) << "the hand counts as empty at the next start";
    EXPECT_EQ(FileText(), R"({"items":[]})");
}

TEST_F(WheelTest, NoFitBeyond4OrWithoutTheWheelOrLookingAway) {
    StartWheelGame();
    Put(0, kWheel, 1);
    Put(1, kNail, 1);
    ObjectSet& far = *AddFittingPlace(4.5f);
    TakeIntoHand(0);
    far.Set();
    Frames(1);
    EXPECT_TRUE(GuideShown());
    EXPECT_NE(Held(), nullptr);

    // Only the guide moves, from 4.5 to 2, and the offer appears, so distance was what had
    // prevented it.
    guide_->SetPosition({0, 1.6f, 2});
    Frames(2);
    EXPECT_TRUE(far.isButtonActive);
    camera_->SetLocalRotation(Quat::Euler({0, 90, 0}));
    far.Set();
    // Looking ahead again leaves the nail in the hand as the only reason for the next refusal.
    camera_->SetLocalRotation(Quat::Identity());
    Click("PutBackButton");
    TakeIntoHand(1);
    far.Set();
    Frames(1);
    EXPECT_FALSE(fitted_->ActiveSelf());
    // Covers all three refused calls: the key was never written, not even as 0.
    EXPECT_FALSE(PreferenceStore::HasKey(ObjectSet::kWheelSetKey));
}

TEST_F(WheelTest, AFittedWheelRemovesTheFittingPlaceAtStart) {
    PreferenceStore::SetInt(ObjectSet::kWheelSetKey, 1);
    StartWheelGame();
    EXPECT_FALSE(AddFittingPlace(2));
    EXPECT_EQ(GetWorld().FindByPath("WheelFitPlace"), nullptr);
}

class CarLockTest : public QuestTest {
protected:
    OpenCar& AddCar() {
        Object& car = GetWorld().CreateObject("Pickup");
        car.AddComponent<Rigidbody>();
        door_ = &car.AddComponent<GetInCar>();
        // Starts locked, so an open door afterwards can only be the lock component's doing.
        door_->SetLockDoor(true);
        Object& wheel = GetWorld().CreateObject("FittedWheel", &car);
        wheel.SetActive(false);
        wheel_ = &wheel;
        auto& lock = car.AddComponent<OpenCar>();
        lock.Wheel = &wheel;
        lock.InCar = door_;
        lock_ = &lock;
        // The lock may remove itself during these frames, as it does for quest value 3, so tests
        // look at `lock_` instead of the returned reference.
        Frames(2);
        return lock;
    }
    Handle<GetInCar> door_;
    Handle<Object> wheel_;
    Handle<OpenCar> lock_;
};

TEST_F(CarLockTest, AtStartTheLockAndTheWheelFollowTheSavedSteps) {
    const struct {
        const char* quest;  // as stored: an int, or text for a hand-edited save
        int wheelSet;
        bool locked, wheelShown, lockRemains;
        size_t warnings;
    } cases[] = {
        {"0", 0, true, false, true, 0},
        {"2", 1, true, true, true, 0},  // fitted, keys not yet handed over
        {"3", 1, false, true, false, 0},
        {"1", 1, true, true, true, 1},  // the wheel on before the quest allows it
        {"7", 0, true, false, true, 1},
        {"drei", 1, true, true, true, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        PreferenceStore::DeleteAll();
        // The first character picks the stored type: "3" goes in as the int 3, "drei" as text.
        if (std::isdigit(static_cast<unsigned char>(c.quest[0])))
            PreferenceStore::SetInt(ObjectSet::kQuestKey, std::atoi(c.quest));
        else
            PreferenceStore::SetString(ObjectSet::kQuestKey, c.quest);
        PreferenceStore::SetInt(ObjectSet::kWheelSetKey, c.wheelSet);
        StartQuestGame();
        // Capturing begins after the game has started, so only warnings logged while the car is
        // added and started are counted.
        LogCapture log;
        AddCar();
        EXPECT_EQ(door_->LockDoor(), c.locked);
        EXPECT_EQ(door_->GetObject().GetComponent<Rigidbody>()->IsKinematic(), c.locked)
            << "held while locked";
        EXPECT_EQ(wheel_->ActiveSelf(), c.wheelShown);
        EXPECT_EQ(bool(lock_), c.lockRemains);
        size_t warnings = 0;
        for (const LogEntry& e : log.Entries()) warnings += e.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings);
        // Drops this case's world, so the next case starts without its car or lock.
        world_.reset();
    }
}

TEST_F(CarLockTest, HandingOverTheKeysUnlocksAtOnceOnlyWhileEnabled) {
    PreferenceStore::SetInt(ObjectSet::kQuestKey, 2);
    PreferenceStore::SetInt(ObjectSet::kWheelSetKey, 1);
    StartQuestGame();
    AddCar();
    lock_->SetEnabled(false);
    // The event carries no value, so the new step has to be in the store before it is raised.
    PreferenceStore::SetInt(ObjectSet::kQuestKey, 3);
    DialogManager::taskSelected.Raise();
    EXPECT_TRUE(door_->LockDoor()) << "a disabled lock does not listen";

    lock_->SetEnabled(true);
    LogCapture log;
    DialogManager::taskSelected.Raise();
    // Lets the removal of the lock component complete before its handle is checked.
    Frames(1);
    EXPECT_FALSE(door_->LockDoor());
    EXPECT_FALSE(door_->GetObject().GetComponent<Rigidbody>()->IsKinematic());
    EXPECT_TRUE(log.Contains(OpenCar::kUnlockedDiagnostic));
    EXPECT_FALSE(lock_) << "nothing left to do";
    EXPECT_TRUE(door_) << "only the component goes";
}

}  // namespace
}  // namespace kh::test
