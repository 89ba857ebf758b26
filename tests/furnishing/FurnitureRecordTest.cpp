/*
 * Checks how a furniture record is deleted from the preference store, without a world or scene.
 * Each row writes a key list and two full records, deletes one by id, and compares the list and
 * the keys that remain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "furnishing/FurnitureSystem.h"
#include "platform/storage/PreferenceStore.h"

using namespace kh;

namespace {

// The name comes first because it is a string; the six after it are floats, so WriteRecord's loop
// starts at 1.
const char* const kSuffixes[] = {"_Name", "_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ"};

void WriteRecord(const std::string& id) {
    const std::string base = "Furniture_" + id;
    PreferenceStore::SetString(base + "_Name", "Chair");
    for (int i = 1; i < 7; ++i) PreferenceStore::SetFloat(base + kSuffixes[i], float(i));
}

// HasKey adds 0 or 1 per suffix, so 7 means a whole record and 0 none of it.
int RecordKeyCount(const std::string& id) {
    int n = 0;
    for (const char* suffix : kSuffixes) n += PreferenceStore::HasKey("Furniture_" + id + suffix);
    return n;
}

struct Case {
    const char* keys;
    const char* deleted;
    const char* keysAfter;
};

class DeleteFurnitureData : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { PreferenceStore::DeleteAll(); }
};

TEST_P(DeleteFurnitureData, ForgetsTheRecordAndItsFirstEntry) {
    const Case& c = GetParam();
    PreferenceStore::SetString("Furniture_Keys", c.keys);
    WriteRecord(c.deleted);
    // A bystander that isn't in the key list; its record must stay complete.
    WriteRecord("other");
    FurnitureSystem::DeleteFurnitureData(c.deleted);
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), c.keysAfter);
    EXPECT_EQ(RecordKeyCount(c.deleted), 0);
    EXPECT_EQ(RecordKeyCount("other"), 7);
}

// A doubled id loses its first entry only. In the last row the list is empty, yet the record's
// keys still have to go.
INSTANTIATE_TEST_SUITE_P(
    Keys, DeleteFurnitureData,
    ::testing::Values(Case{"Furniture_a,Furniture_b", "a", "Furniture_b"},  // no leading comma
                      Case{"Furniture_a,Furniture_b", "b", "Furniture_a"},
                      Case{"Furniture_a,Furniture_b,Furniture_c", "b", "Furniture_a,Furniture_c"},
                      Case{"Furniture_a", "a", ""},
                      Case{"Furniture_a,Furniture_b,Furniture_a", "a", "Furniture_b,Furniture_a"},
                      // Whole entries only: "Furniture_ab" is another piece.
                      Case{"Furniture_ab,Furniture_b", "a", "Furniture_ab,Furniture_b"},
                      Case{"", "a", ""}));

TEST(DeleteFurnitureDataEmptyId, ChangesNothing) {
    PreferenceStore::DeleteAll();
    PreferenceStore::SetString("Furniture_Keys", "Furniture_a");
    // The key an empty id would produce: the prefix, nothing, then the suffix. It must survive, as
    // must the list.
    PreferenceStore::SetString("Furniture__Name", "Chair");
    FurnitureSystem::DeleteFurnitureData("");
    EXPECT_EQ(PreferenceStore::GetString("Furniture_Keys"), "Furniture_a");
    EXPECT_TRUE(PreferenceStore::HasKey("Furniture__Name"));
}

}  // namespace
