// The backpack file: its exact bytes, loading every kind of damage, and the atomic writes.
#include "BackpackFixture.h"
#include "inventory/CustomJSON.h"
#include "inventory/ItemLoad.h"

namespace kh::test {
namespace {

// Writing has one fixed form, while reading takes the members in another order and with spaces
// between them. Text that does not fit gives no list at all, rather than the records read so far.
TEST(CustomJSON, WritesCompactRecordsInMemberOrder) {
    EXPECT_EQ(CustomJSON::ToJson(std::vector<ItemLoad>{}), R"({"items":[]})");
    EXPECT_EQ(CustomJSON::ToJson(std::vector<ItemLoad>{{3, 12, 0}, {0, 1, 4}}),
              R"({"items":[{"id":3,"amount":12,"slotIndex":0},{"id":0,"amount":1,"slotIndex":4}]})");
    auto back = CustomJSON::FromJson<ItemLoad>(R"({ "items" : [ {"slotIndex":4,"id":0,"amount":1} ] })");
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, (std::vector<ItemLoad>{{0, 1, 4}}));
    // In turn: no text, a list at the root, "items" that is no list, a record without its slot, an
    // id given as a string, and text that breaks off.
    for (const char* bad : {"", "[]", R"({"items":{}})", R"({"items":[{"id":1,"amount":2}]})",
                            R"({"items":[{"id":"1","amount":2,"slotIndex":0}]})", R"({"items":[{"id":1,)"})
        EXPECT_FALSE(CustomJSON::FromJson<ItemLoad>(bad)) << bad;
}

// Put() fills a slot without saving, so each text checked here comes from the explicit Save() just
// before it.
TEST_F(BackpackTest, SavesTheExampleAndTheEmptyBackpackByteForByte) {
    StartGame();
    ASSERT_TRUE(ui_.save->Save());
    EXPECT_EQ(FileText(), R"({"items":[]})");
    Put(0, kBolt, 12);
    Put(4, kCoin, 1);
    ASSERT_TRUE(ui_.save->Save());
    EXPECT_EQ(FileText(), R"({"items":[{"id":3,"amount":12,"slotIndex":0},{"id":0,"amount":1,"slotIndex":4}]})");
}

TEST_F(BackpackTest, RoundTripKeepsTheBytes) {
    StartGame();
    // 25 nails are more than their stack size of 10. An oversized stack must come back whole,
    // neither cut down nor spread over other slots.
    Fill({{kBolt, 12}, {}, {kNail, 25}, {}, {kCoin, 1}, {}, {}, {}, {}, {kKeys, 1}});
    ASSERT_TRUE(ui_.save->Save());
    const std::string written = FileText();
    Restart();
    EXPECT_EQ(Contents(), Slots({{kBolt, 12}, {}, {kNail, 25}, {}, {kCoin, 1}, {}, {}, {}, {}, {kKeys, 1}}));
    ASSERT_TRUE(ui_.save->Save());
    EXPECT_EQ(FileText(), written);
}

// One file as found at the start and what the slots hold afterwards. `loaded` is padded to ten
// slots like the drag cases.
struct LoadCase {
    const char* name;
    const char* file;  // nullptr: no file
    std::vector<Stack> loaded;
    bool diagnosed;  // a skipped record is logged
    friend void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }
};

class LoadTable : public BackpackTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadTable, RestoresWhatItCanAndSkipsTheRest) {
    const LoadCase& c = GetParam();
    // Loading happens inside StartGame(), so both the file and the log capture have to be in place
    // before it.
    if (c.file) WriteFile(c.file);
    LogCapture log;
    StartGame();
    EXPECT_EQ(Contents(), Slots(c.loaded));
    // Checked in both directions: a good file must not log a skip either. A malformed file expects
    // none, because it is refused as a whole and no single record is passed over.
    EXPECT_EQ(log.ContainsSubstring("skipped"), c.diagnosed);
}

// With ten slots, index 9 is the last that fits, and 10 and -1 are skipped. A first record
// restored to slot 3 makes a later one for slot 1 too low, so that one is dropped. Amounts of 0
// and -5 are skipped, 2147483648, one more than a 32-bit int holds, is cut to Item::kMaxAmount,
// and 25 nails load unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadTable,
    ::testing::Values(
        LoadCase{"NoFile", nullptr, {}, false},
        LoadCase{"EmptyList", R"({"items":[]})", {}, false},
        LoadCase{"Malformed", R"({"items":[{"id":0,"amount":5,"slotIndex":0},{"id":)", {}, false},
        // The rest of the file still loads after a record that does not fit.
        LoadCase{"UnknownIdInTheMiddle",
                 R"({"items":[{"id":0,"amount":5,"slotIndex":0},{"id":99,"amount":1,"slotIndex":1},)"
                 R"({"id":1,"amount":3,"slotIndex":2}]})",
                 {{kCoin, 5}, {}, {kNail, 3}}, true},
        LoadCase{"SlotOutOfRange",
                 R"({"items":[{"id":0,"amount":5,"slotIndex":10},{"id":1,"amount":3,"slotIndex":2},)"
                 R"({"id":1,"amount":4,"slotIndex":-1},{"id":3,"amount":6,"slotIndex":9}]})",
                 {{}, {}, {kNail, 3}, {}, {}, {}, {}, {}, {}, {kBolt, 6}}, true},
        LoadCase{"DuplicateSlotFirstWins",
                 R"({"items":[{"id":0,"amount":5,"slotIndex":1},{"id":1,"amount":3,"slotIndex":1}]})",
                 {{}, {kCoin, 5}}, true},
        LoadCase{"BelowTheFirstRecordsSlot",
                 R"({"items":[{"id":0,"amount":5,"slotIndex":3},{"id":1,"amount":3,"slotIndex":1}]})",
                 {{}, {}, {}, {kCoin, 5}}, true},
        // Only a record that is restored sets that floor.
        LoadCase{"UnknownFirstRecordSetsNoFloor",
                 R"({"items":[{"id":99,"amount":5,"slotIndex":3},{"id":1,"amount":3,"slotIndex":1}]})",
                 {{}, {kNail, 3}}, true},
        LoadCase{"AmountsOutOfRange",
                 R"({"items":[{"id":0,"amount":0,"slotIndex":0},{"id":0,"amount":-5,"slotIndex":1},)"
                 R"({"id":1,"amount":2147483648,"slotIndex":2},{"id":1,"amount":25,"slotIndex":3}]})",
                 {{}, {}, {kNail, Item::kMaxAmount}, {kNail, 25}}, true}),
    [](const auto& p) { return std::string(p.param.name); });

// rfind with position 0 matches only at the start of the name, so this finds each aside copy
// whatever follows the dash, and not the backpack file itself. The order of the results is not
// defined.
std::vector<std::string> AsideCopies(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().rfind("DataInventory.json.damaged-", 0) == 0) found.push_back(e.path());
    return found;
}

// A file whose content is unusable must not stop the game or be lost: the start goes on with empty
// slots, the old bytes stay in one aside copy, and saving works again at once.
TEST_F(BackpackTest, ABadFileIsMovedAsideAsItWasAndAFreshOneWritten) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"torn", R"({"items":[{"id":0,"amount":5,"slotIndex":0},{"id":)"},
        // Either would take far more memory to parse than the file's size.
        {"over a megabyte", R"({"items":[)" + std::string(SaveLoadInventory::kMaxFileBytes, ' ') + "]}"},
        {"nested deeply", std::string(200000, '[')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Copies from the round before are removed so that the count below is about this file
        // only.
        for (const std::string& old : AsideCopies(dir_)) std::filesystem::remove(old);
        WriteFile(c.text);
        LogCapture log;
        StartGame();
        EXPECT_EQ(Contents(), Slots({}));
        EXPECT_TRUE(log.ContainsSubstring("cannot be read"));
        std::vector<std::string> copies = AsideCopies(dir_);
        ASSERT_EQ(copies.size(), 1u);
        std::string kept;
        ASSERT_TRUE(Files::ReadAllText(copies[0], kept));
        // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which are very
        // long in two of the cases.
        EXPECT_TRUE(kept == c.text);
        ASSERT_TRUE(ui_.save->Save());
        EXPECT_EQ(FileText(), R"({"items":[]})");
        // StartGame() creates the new World before its assignment destroys the old one. Without
        // this reset two worlds would exist at once in the next round.
        world_.reset();
    }
}

// Unlike a damaged file, one that cannot be read may still hold a good backpack. The game starts
// with empty slots, but Save() must report failure and neither replace the file nor move it aside,
// even once there is something to save.
TEST_F(BackpackTest, AFileThatCannotBeReadIsLeftInPlaceAndNotSavedOver) {
    // A folder where the file should be reads as an I/O error, even for root.
    std::filesystem::create_directory(FilePath());
    LogCapture log;
    StartGame();
    EXPECT_EQ(Contents(), Slots({}));
    EXPECT_TRUE(log.ContainsSubstring("exists but cannot be read"));
    Put(0, kCoin, 5);
    EXPECT_FALSE(ui_.save->Save());
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_TRUE(AsideCopies(dir_).empty());

    // The second half takes away the file's permissions, which would not keep root from reading
    // it.
    if (geteuid() == 0) return;  // permissions do not stop root
    std::filesystem::remove(FilePath());
    WriteFile(R"({"items":[{"id":0,"amount":5,"slotIndex":0}]})");
    std::filesystem::permissions(FilePath(), std::filesystem::perms::none);
    Restart();
    EXPECT_EQ(Contents(), Slots({}));
    EXPECT_FALSE(ui_.save->Save());
    // The permissions have to come back before FileText() can show that the content is unchanged.
    std::filesystem::permissions(FilePath(), std::filesystem::perms::owner_all);
    EXPECT_EQ(FileText(), R"({"items":[{"id":0,"amount":5,"slotIndex":0}]})");
}

TEST_F(BackpackTest, RecordsForSlotsThatAreMissingAreKeptUntilTheSlotsReturn) {
    // Two slots added in an earlier game hold items, but "SlotsCount" is gone with the
    // store, moved aside as damaged, so this start has only the scene's slots.
    const std::string file = R"({"items":[{"id":0,"amount":5,"slotIndex":0},{"id":1,"amount":3,"slotIndex":10},)"
                             R"({"id":3,"amount":7,"slotIndex":11}]})";
    WriteFile(file);
    PreferenceStore::Close();
    // 4096 bytes of 'x' are no usable store, yet Open() must succeed with a fresh one, in which
    // "SlotsCount" is missing.
    ASSERT_TRUE(Files::WriteAllTextAtomic(dir_ + "/prefs.db", std::string(4096, 'x')));
    ASSERT_TRUE(PreferenceStore::Open(dir_ + "/prefs.db"));
    StartGame();
    EXPECT_EQ(Contents(), Slots({{kCoin, 5}}));
    ASSERT_TRUE(ui_.save->Save());
    // Only slots 0 to 9 exist now, so the records for 10 and 11 have no item behind them. Save()
    // must still write them back, giving the same bytes as before.
    EXPECT_EQ(FileText(), file);
    Put(1, kBolt, 2);
    ASSERT_TRUE(ui_.save->Save());
    // The kept records follow those of the existing slots, so the file stays in order of
    // slotIndex: 0, 1, 10, 11.
    EXPECT_EQ(FileText(), R"({"items":[{"id":0,"amount":5,"slotIndex":0},{"id":3,"amount":2,"slotIndex":1},)"
                          R"({"id":1,"amount":3,"slotIndex":10},{"id":3,"amount":7,"slotIndex":11}]})");

    // Adding the slots again brings back what they held.
    OpenBackpack();
    // The first click brings slot 10 with its 3 nails, the second slot 11 with its 7 bolts.
    Click("AddSlotButton");
    Click("AddSlotButton");
    std::vector<Stack> expected = Slots({{kCoin, 5}, {kBolt, 2}});
    expected.push_back({kNail, 3});
    expected.push_back({kBolt, 7});
    EXPECT_EQ(Contents(), expected);
    ASSERT_TRUE(ui_.save->Save());
    // The two clicks also stored the new slot count, so the next start has all twelve slots and
    // needs no kept records.
    Restart();
    EXPECT_EQ(Contents(), expected);
}

TEST_F(BackpackTest, WhileTheStoreIsInMemoryOnlyTheFileIsNotWritten) {
    // The store's file cannot be had (here a folder stands in its place; a second copy
    // of the game holding it locked does the same): "SlotsCount" and the held-item keys
    // would be lost, so a file written now would not match them at the next start.
    const std::string file = R"({"items":[{"id":0,"amount":5,"slotIndex":12}]})";
    WriteFile(file);
    PreferenceStore::Close();
    // The store is closed and its file removed first, since a folder cannot be created where a
    // file of that name exists.
    std::filesystem::remove(dir_ + "/prefs.db");
    std::filesystem::create_directory(dir_ + "/prefs.db");
    LogCapture log;
    PreferenceStore::Open(dir_ + "/prefs.db");
    ASSERT_TRUE(PreferenceStore::IsMemoryOnly());
    StartGame();
    Put(0, kNail, 3);
    EXPECT_FALSE(ui_.save->Save());
    OpenBackpack();
    // Opening the panel and dragging both try to save by themselves, and these saves must be held
    // back just like the direct call above.
    DragSlot(0, 1);
    EXPECT_EQ(FileText(), file);
    auto said = std::count_if(log.Entries().begin(), log.Entries().end(), [](const LogEntry& e) {
        return e.message.find("neither the store nor the backpack file") != std::string::npos;
    });
    // Several saves were refused by now, but the log must carry the explanation once and not for
    // each attempt.
    EXPECT_EQ(said, 1);
}

// Shared by the hook and the test below, which sets it to zero just before installing the hook so
// that earlier writes do not count.
int atomicRenames = 0;
void CountRename() { ++atomicRenames; }

// Save, Delete and WriteEmpty must each go through exactly one rename, hence 3. A write straight
// into the file would leave the count short, and a kill during it could leave half a file.
TEST_F(BackpackTest, EveryWriteReplacesTheFileInOneStep) {
    StartGame();
    Put(0, kCoin, 5);
    atomicRenames = 0;
    Files::SetBeforeRenameHookForTests(&CountRename);
    ui_.save->Save();
    ui_.save->Delete();
    SaveLoadInventory::WriteEmpty(SaveLoadInventory::DefaultPath());
    // The hook is not tied to the fixture, so it is taken out here or it would go on counting in
    // later tests.
    Files::SetBeforeRenameHookForTests(nullptr);
    EXPECT_EQ(atomicRenames, 3);
    EXPECT_EQ(FileText(), R"({"items":[]})");
    Frames(1);
    EXPECT_EQ(Contents(), Slots({}));  // Delete emptied the slots too
}

// Delete replaces an existing file with an empty list, as the test above counts. With no file
// there it must not create one.
TEST_F(BackpackTest, DeleteLeavesNoFileWhereThereWasNone) {
    StartGame();
    std::filesystem::remove(FilePath());
    ui_.save->Delete();
    EXPECT_FALSE(Files::Exists(FilePath()));
}

}  // namespace
}  // namespace kh::test
