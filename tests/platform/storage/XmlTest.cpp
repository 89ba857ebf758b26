/*
 * Tests the XML wrapper on a small dialogue document. Parse or LoadFile fills an XmlDocument, Root
 * gives the top XmlNode, and Child, Children, Text and the Attribute getters walk down from there.
 * Absence is an ordinary answer: a missing attribute or one that does not convert is nullopt, and
 * a missing element is an invalid node that can still be asked. One document object can be parsed
 * again after a failure.
 */
#include <gtest/gtest.h>

#include "platform/storage/Files.h"
#include "platform/storage/TempDir.h"
#include "platform/storage/Xml.h"

namespace kh {
namespace {

// Attributes appear on some elements and not on others, so both outcomes can be checked. The text
// starts right after the opening bracket because an XML declaration must be the very first thing
// in a document.
constexpr const char* kDialogue = R"(<?xml version="1.0" encoding="utf-8"?>
<dialog>
  <!-- the fence quest -->
  <node>
    <npc_text quest_name="Fence_Quest" need_quest_value="1">Ну что, забор готов?</npc_text>
    <npc_text>Привет! Поможешь с забором? Плачу 500 ₽.</npc_text>
    <answers>
      <answer to_node="1" quest_name="Fence_Quest" quest_value="1" need_quest_value="0"><text>Помогу</text></answer>
      <answer end_dialog="true" reward="True"><text>Пока</text></answer>
    </answers>
  </node>
  <node>
    <npc_text>Спасибо &amp; <![CDATA[до <встречи>]]></npc_text>
    <answers/>
  </node>
</dialog>
)";

TEST(XmlTest, DialogueDocumentMapsOntoRecords) {
    XmlDocument doc;
    ASSERT_TRUE(doc.Parse(kDialogue)) << doc.Error();
    XmlNode root = doc.Root();
    EXPECT_EQ(root.Name(), "dialog");
    std::vector<XmlNode> nodes = root.Children("node");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(root.Children().size(), 2u);  // the comment is not an element

    std::vector<XmlNode> texts = nodes[0].Children("npc_text");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].Attribute("quest_name"), "Fence_Quest");
    EXPECT_EQ(texts[0].AttributeInt("need_quest_value"), 1);
    EXPECT_EQ(texts[0].Text(), "Ну что, забор готов?");
    EXPECT_EQ(texts[1].Attribute("quest_name"), std::nullopt);
    EXPECT_EQ(texts[1].Text(), "Привет! Поможешь с забором? Плачу 500 ₽.");

    std::vector<XmlNode> answers = nodes[0].Child("answers").Children("answer");
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].AttributeInt("to_node"), 1);
    EXPECT_EQ(answers[0].AttributeInt("quest_value"), 1);
    // Absent is nullopt and not false, so a caller can tell "not given" from "given as false".
    EXPECT_EQ(answers[0].AttributeBool("end_dialog"), std::nullopt);
    EXPECT_EQ(answers[0].Child("text").Text(), "Помогу");
    EXPECT_EQ(answers[1].AttributeBool("end_dialog"), true);
    EXPECT_EQ(answers[1].AttributeBool("reward"), true);
    EXPECT_EQ(answers[1].AttributeInt("to_node"), std::nullopt);

    // The entity is decoded and joined with the CDATA section into one string, in which the angle
    // brackets are plain text.
    EXPECT_EQ(nodes[1].Child("npc_text").Text(), "Спасибо & до <встречи>");
    // An empty element exists and is valid; it merely has no children.
    EXPECT_TRUE(nodes[1].Child("answers").IsValid());
    EXPECT_TRUE(nodes[1].Child("answers").Children("answer").empty());

    // A missing element answers every question with nothing.
    XmlNode missing = nodes[1].Child("reward").Child("item");
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Name(), "");
    EXPECT_EQ(missing.Attribute("id"), std::nullopt);
    EXPECT_TRUE(missing.Children().empty());
    EXPECT_EQ(missing.Text(), "");
}

TEST(XmlTest, AttributeConversions) {
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<bool> asBool;
    };
    // The whole value must convert: blanks around it and a plus sign are accepted, but "3x" and
    // "1.5" are not integers. 99999999999 does not fit an int and gives nothing instead of a
    // clamped number. Only 1 and 0 read as both types; 12 is no bool.
    const Case cases[] = {
        {"12", 12, std::nullopt}, {" 7 ", 7, std::nullopt}, {"-3", -3, std::nullopt}, {"+4", 4, std::nullopt},
        {"1", 1, true},           {"0", 0, false},          {"true", {}, true},       {"TRUE", {}, true},
        {"False", {}, false},     {"1.5", {}, {}},          {"abc", {}, {}},          {"", {}, {}},
        {"99999999999", {}, {}},  {"yes", {}, {}},          {"3x", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        XmlDocument doc;
        // The text is pasted into the markup unescaped, so a row must not contain quotes, "<" or
        // "&".
        ASSERT_TRUE(doc.Parse(std::string("<a v=\"") + c.text + "\"/>"));
        EXPECT_EQ(doc.Root().AttributeInt("v"), c.asInt);
        EXPECT_EQ(doc.Root().AttributeBool("v"), c.asBool);
    }
}

TEST(XmlTest, BrokenOrMissingDocumentsAreReported) {
    XmlDocument doc;
    EXPECT_FALSE(doc.Parse("<dialog>\n  <node>\n</dialog>\n"));
    EXPECT_NE(doc.Error().find("line 3"), std::string::npos) << doc.Error();
    // A failed parse must not leave a usable root behind.
    EXPECT_FALSE(doc.Root());
    EXPECT_FALSE(doc.Parse(""));
    EXPECT_FALSE(doc.Error().empty());

    test::TempDir dir;
    EXPECT_FALSE(doc.LoadFile(dir.Path("absent.xml")));
    // The message has to name the file that could not be loaded.
    EXPECT_NE(doc.Error().find("absent.xml"), std::string::npos) << doc.Error();

    ASSERT_TRUE(Files::WriteAllTextAtomic(dir.Path("villager.xml"), kDialogue));
    // The same object has failed three times by now and must still load a good file.
    ASSERT_TRUE(doc.LoadFile(dir.Path("villager.xml"))) << doc.Error();
    EXPECT_EQ(doc.Root().Children("node").size(), 2u);
}

}  // namespace
}  // namespace kh
