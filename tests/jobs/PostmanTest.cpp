/*
 * Tests the postman's job from the letters handed out to the pay, with most weight on what is
 * saved between. SaveRun writes a run into the preferences, and Build then creates mailboxes and a
 * post office that reads it. Tests turn the camera to a mailbox and press the action button to
 * deliver, or enter the post office and press the job button to start or end a run. Markers, panel
 * text, the component's counts and the stored keys are compared afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "jobs/JobFixture.h"
#include "jobs/PostmanWork.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/util/Random.h"
#include "player/MoneyManager.h"

namespace kh::test {
namespace {

// Mailboxes in a ring 2 m round the eye, each with its marker, and the post office with
// its panel.
class PostmanTest : public JobTest {
protected:
    // May be called several times in one test, since it starts the game anew and forgets the
    // mailboxes of the scene before. A run must be saved before the call for the post office to
    // restore it.
    PostmanWork& Build(int mailboxes) {
        StartJobGame();
        World& w = GetWorld();
        boxes_.clear();
        for (int i = 0; i < mailboxes; ++i) {
            // Nine mailboxes stand 40 degrees apart, so box 1 is at x 1.29 and z 1.53. Neighbours
            // are about 1.37 m from each other, far more than their width of 0.4, so a look at one
            // doesn't hit another.
            const float angle = float(i) * 6.2832f / float(std::max(mailboxes, 1));
            Object& box = Solid("Mailbox_" + std::to_string(i), "Mailbox",
                                {2 * std::sin(angle), 1.6f, 2 * std::cos(angle)});
            // The marker is the first child and starts hidden. Marked relies on both.
            w.CreateObject("Marker", &box).SetActive(false);
            boxes_.emplace_back(&box);
        }
        Object& canvas = *w.FindByPath("OnFootUi");
        Object& panel = w.CreateObject("PostPanel", &canvas);
        panel.AddComponent<RectTransform>();
        Object& label = w.CreateObject("PostText", &panel);
        label.AddComponent<RectTransform>();
        panelText_ = &label.AddComponent<Text>();
        panel.SetActive(false);
        panel_ = &panel;
        auto& p = w.CreateObject("PostOffice").AddComponent<PostmanWork>();
        p.workButton = job_;
        p.universalButton = action_;
        p.infoPanel = &panel;
        Frames(1);
        return p;
    }
    static constexpr int kListed = -1000;  // the count of the listed positions
    // The count can be given apart from the list, so that a test can store a run whose count and
    // positions disagree.
    void SaveRun(int index, int letters, const std::vector<int>& waiting, int count = kListed) {
        PreferenceStore::SetInt("AtWork", 1);
        PreferenceStore::SetInt("Index", index);
        PreferenceStore::SetInt("NumberEmails", letters);
        PreferenceStore::SetInt("ActiveBoxCount", count == kListed ? int(waiting.size()) : count);
        for (size_t i = 0; i < waiting.size(); ++i)
            PreferenceStore::SetInt("ActiveBox_" + std::to_string(i), waiting[i]);
        PreferenceStore::Save();
    }
    std::vector<int> Marked() {
        std::vector<int> out;
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (boxes_[i]->GetChild(0)->ActiveSelf()) out.push_back(int(i));
        return out;
    }
    void LookAtBox(int i) {
        // Aims from the camera to the box's centre, then runs a frame so that the button can
        // follow the new view.
        camera_->SetRotation(Quat::LookRotation(boxes_[size_t(i)]->Position() - camera_->Position()));
        Frames(1);
    }
    void Deliver(int i) {
        LookAtBox(i);
        ASSERT_EQ(CaptionOf(action_.Get()), "ПОЛОЖИТЬ") << "mailbox " << i;
        action_->Click();
        Frames(1);
    }
    std::string Panel() const { return panel_->ActiveSelf() ? panelText_->text : "<hidden>"; }

    std::vector<Handle<Object>> boxes_;
    Handle<Object> panel_;
    Handle<Text> panelText_;
};

TEST_F(PostmanTest, ASavedRunIsCheckedBeforeItMarksMailboxes) {
    struct Case {
        const char* what;
        int index, letters;
        std::vector<int> waiting;
        int count;
        std::vector<int> marked;
        int index2, letters2;
        size_t warnings;
    };
    // With nine mailboxes the valid positions are 0 to 8. In the second case -1 and 9 are outside
    // and the second 4 is a repeat, which makes three warnings and leaves only 4. Later a count of
    // 20 is cut to 9 with one warning, 60 and 50 both become 9 with two, and three negative
    // numbers become 0 with three.
    const Case cases[] = {
        {"a good run", 1, 3, {0, 8}, kListed, {0, 8}, 1, 3, 0},
        {"outside and repeated positions", 0, 4, {-1, 9, 4, 4}, kListed, {4}, 0, 4, 3},
        {"more waiting than mailboxes",
         0,
         9,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         20,
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         0,
         9,
         1},
        {"counts beyond the mailboxes", 60, 50, {2}, kListed, {2}, 9, 9, 2},
        {"negative counts", -5, -1, {}, -3, {}, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PreferenceStore::DeleteAll();
        SaveRun(c.index, c.letters, c.waiting, c.count);
        // Starts after the run is stored and before Build, so the entries counted are those from
        // building and restoring.
        LogCapture log;
        PostmanWork& p = Build(9);
        EXPECT_EQ(Marked(), c.marked);
        EXPECT_EQ(p.index, c.index2);
        EXPECT_EQ(p.numberEmails, c.letters2);
        EXPECT_EQ(log.Entries().size(), c.warnings);
        EXPECT_TRUE(p.atWork);
    }
}

TEST_F(PostmanTest, OnlyAnIntegerOneIsARunningJob) {
    // The plus sign turns each lambda into a plain function pointer, which gives the list one
    // element type.
    for (auto write :
         {+[] { PreferenceStore::SetInt("AtWork", 2); }, +[] { PreferenceStore::SetFloat("AtWork", 1); },
          +[] { PreferenceStore::SetString("AtWork", "1"); }}) {
        PreferenceStore::DeleteAll();
        SaveRun(0, 3, {0, 4, 8});
        // Overwrites only the state of an otherwise good run, so nothing else can explain why it
        // isn't restored.
        write();
        PostmanWork& p = Build(9);
        EXPECT_FALSE(p.atWork);
        EXPECT_TRUE(Marked().empty());
        EXPECT_EQ(Panel(), "<hidden>");
    }
}

TEST_F(PostmanTest, ARunHasBetweenAThirdAndAllButOneOfTheMailboxes) {
    struct Case {
        int mailboxes, least, most;
    };
    // A third is rounded down: ten mailboxes give 3 to 9 letters, and two give 0 or 1.
    for (const Case& c : {Case{10, 3, 9}, Case{2, 0, 1}}) {
        PostmanWork& p = Build(c.mailboxes);
        std::vector<bool> seen(size_t(c.most + 1));
        // Sixty seeds give each allowed number a chance to come up, which the loop below then
        // demands.
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            Random::Seed(seed);
            Enter(p);
            job_->Click();
            ASSERT_GE(p.numberEmails, c.least);
            ASSERT_LE(p.numberEmails, c.most);
            EXPECT_EQ(int(Marked().size()), p.numberEmails) << "distinct mailboxes";
            seen[size_t(p.numberEmails)] = true;
            // The second visit ends the run, so that the next seed's press starts a new one.
            Enter(p);
            job_->Click();  // ends the run unpaid
        }
        for (int n = c.least; n <= c.most; ++n)
            EXPECT_TRUE(seen[size_t(n)]) << c.mailboxes << " boxes, " << n;
    }
}

TEST_F(PostmanTest, NoMailboxesGiveAnEmptyRunWithoutADraw) {
    LogCapture log;
    PostmanWork& p = Build(0);
    EXPECT_TRUE(log.Contains("Не найдены почтовые ящики"));
    Random::Seed(7);
    Enter(p);
    job_->Click();
    EXPECT_EQ(p.numberEmails, 0);
    EXPECT_EQ(Message(), "Вам выдано 0 писем");
    // The next value after the empty run must equal the first value after seeding with 7 again. A
    // single draw during the run would shift the sequence.
    const float next = Random::Value();
    Random::Seed(7);
    EXPECT_EQ(Random::Value(), next) << "the run drew nothing";
}

TEST_F(PostmanTest, DeliveringThenEndingPaysOnceAndSavesTheEndedRunWithThePay) {
    SaveRun(0, 3, {0, 4, 8});
    Build(9);
    EXPECT_EQ(Panel(), "Доставлено писем 0/3, заработано 0 руб.");
    LookAtBox(1);
    EXPECT_FALSE(Shown(action_.Get())) << "a mailbox without a letter due";
    // Delivered out of the stored order, to show that any waiting mailbox can be served next.
    Deliver(4);
    Deliver(0);
    EXPECT_EQ(Marked(), std::vector<int>{8});
    EXPECT_EQ(Panel(), "Доставлено писем 2/3, заработано 400 руб.");
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    // The list closes up after deliveries: 8 was stored in the third place and has moved to the
    // first, with a count of 1.
    EXPECT_EQ(PreferenceStore::GetInt("ActiveBox_0"), 8);
    EXPECT_EQ(PreferenceStore::GetInt("ActiveBoxCount"), 1);

    // The game is killed (nothing unsaved survives) and starts again.
    PreferenceStore::Close();
    // Opens the same file again, so only what had been written to disk can come back.
    PreferenceStore::Open(dir_ + "/prefs.db");
    PostmanWork& again = Build(9);
    EXPECT_EQ(Panel(), "Доставлено писем 2/3, заработано 400 руб.");
    EXPECT_EQ(Marked(), std::vector<int>{8});
    // With a letter left, the button already offers the 400 earned. The player leaves without
    // pressing it, so the run goes on.
    Enter(again);
    EXPECT_EQ(CaptionOf(job_.Get()), "Заработано 400 руб.");
    Leave(again);
    Deliver(8);
    EXPECT_EQ(Panel(), "У вас не осталось писем, вернитесь на почту за оплатой (600 руб.)");
    EXPECT_FALSE(Shown(action_.Get()));

    const int before = MoneyManager::Balance();
    Enter(again);
    job_->Click();
    // This second press must not pay again: the balance below grows by 600, which is three letters
    // at 200.
    job_->Click();
    EXPECT_EQ(MoneyManager::Balance(), before + 600);
    EXPECT_EQ(Panel(), "<hidden>");
    // Nothing is left for a later flush: the ended run and the pay are on disk together.
    EXPECT_FALSE(PreferenceStore::HasUnsavedChanges());
    PreferenceStore::Close();
    PreferenceStore::Open(dir_ + "/prefs.db");
    EXPECT_EQ(PreferenceStore::GetInt("AtWork"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Index"), 0);
    EXPECT_EQ(PreferenceStore::GetInt("Balance"), before + 600);
}

}  // namespace
}  // namespace kh::test
