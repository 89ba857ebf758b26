#pragma once
// Checks a dialogue document against the rules the game relies on, so that an authoring
// slip (a misspelt attribute, a dangling node, a paid answer that pays again and again)
// shows up as "file:line: what" instead of as odd play.
#include <string>
#include <string_view>
#include <vector>

namespace kh {

class XmlNode;
struct DialogData;

class DialogValidator {
public:
    struct Result {
        bool usable = false;                // well-formed with a `dialog` root
        std::vector<std::string> findings;  // "file:line: what", in document order
    };

    // Parses and checks the text.
    static Result Check(std::string_view xml, std::string_view fileName);
    // Checks a parsed `dialog` element (the document must be usable).
    static std::vector<std::string> CheckTree(const XmlNode& root, std::string_view fileName);
    // The villager's own fields against its tree: a removal index of 0, and an answer
    // that removes the villager while leaving the panel open.
    static std::vector<std::string> CheckVillager(const DialogData& dialog, std::string_view fileName,
                                                  std::string_view dialogQuestName, int dialogRemovalIndex);
};

}  // namespace kh
