/*
 * Pins the JSON helpers to exact output bytes and to failure by return value. Backpack builds a
 * value in memory and DumpCompact turns it into text; the same text then goes through TryParseJson
 * and back, so both directions are held to one string. The remaining tests feed in bad text,
 * unsuitable numbers and broken UTF-8.
 */
#include <gtest/gtest.h>

#include "platform/storage/Json.h"

namespace kh {
namespace {

// Items starts as an explicit array so that no records give "[]" and not null. A record {3, 12, 0}
// becomes {"id":3,"amount":12,"slotIndex":0}.
Json Backpack(std::initializer_list<std::array<int, 3>> records) {
    Json items = Json::array();
    for (const auto& [id, amount, slotIndex] : records) {
        Json record;
        record["id"] = id;
        record["amount"] = amount;
        record["slotIndex"] = slotIndex;
        items.push_back(record);
    }
    Json top;
    top["items"] = items;
    return top;
}

TEST(JsonTest, BackpackFileIsByteExactAndRoundTrips) {
    const std::string full =
        R"({"items":[{"id":3,"amount":12,"slotIndex":0},{"id":0,"amount":1,"slotIndex":4}]})";
    const std::string empty = R"({"items":[]})";
    EXPECT_EQ(DumpCompact(Backpack({{3, 12, 0}, {0, 1, 4}})), full);
    EXPECT_EQ(DumpCompact(Backpack({})), empty);

    // Read back and written again: member order is the file's, not alphabetical.
    for (const std::string& text : {full, empty}) {
        Json parsed;
        ASSERT_TRUE(TryParseJson(text, parsed));
        EXPECT_EQ(DumpCompact(parsed), text);
    }
}

TEST(JsonTest, MalformedTextIsRefusedWithoutThrowing) {
    for (const char* text :
         {"", "{", R"({"items":[})", "nul", R"({"a":1} trailing)", "\xff", R"({"a":"\ud800"})"}) {
        SCOPED_TRACE(text);
        // Starts as a number, so the null check shows that a refused parse resets the output.
        Json out = 5;
        EXPECT_FALSE(TryParseJson(text, out));
        EXPECT_TRUE(out.is_null());
    }
}

TEST(JsonTest, TryGetIntAcceptsOnlyWholeNumbersThatFit) {
    Json record;
    // A plain cast to int would turn big, which is 2^32, into 0 and huge, which is 2^64-1, into
    // -1; both must be refused. So is 2.0, because it is written as a real.
    ASSERT_TRUE(TryParseJson(
        R"({"id":3,"neg":-5,"text":"3","real":3.5,"whole":2.0,"big":4294967296,"huge":18446744073709551615})",
        record));
    struct Case {
        const char* member;
        bool ok;
        int value;
    };
    for (const Case& c : {Case{"id", true, 3}, Case{"neg", true, -5}, Case{"text", false, 0},
                          Case{"real", false, 0}, Case{"whole", false, 0}, Case{"big", false, 0},
                          Case{"huge", false, 0}, Case{"missing", false, 0}}) {
        SCOPED_TRACE(c.member);
        int out = 0;
        EXPECT_EQ(TryGetInt(record, c.member, out), c.ok);
        if (c.ok) {
            EXPECT_EQ(out, c.value);
        }
    }
    int out = 0;
    // An array has no members, and asking it for one must give false.
    EXPECT_FALSE(TryGetInt(Json::array({1}), "id", out));
}

TEST(JsonTest, DumpSurvivesBrokenUtf8) {
    Json value;
    value["name"] = std::string("ab\xff");
    // The stray byte becomes U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(DumpCompact(value), "{\"name\":\"ab\xEF\xBF\xBD\"}");
}

}  // namespace
}  // namespace kh
