#pragma once
// Read-only XML for authored documents (dialogue trees): elements, attributes, text.
// Nodes point into their document and are valid while it lives.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
}

namespace kh {

class XmlNode {
public:
    XmlNode() = default;

    // False for the node returned when a child is missing; every query on it is empty.
    bool IsValid() const { return node_ != nullptr; }
    explicit operator bool() const { return IsValid(); }

    std::string Name() const;
    std::optional<std::string> Attribute(std::string_view name) const;
    // The names of the element's attributes in document order (validators report unknown ones).
    std::vector<std::string> AttributeNames() const;
    // The line of the source text on which the element starts (1 for the first; 0 when unknown),
    // so that diagnostics can point at it.
    int Line() const;
    // Absent, or not a whole decimal number that fits an int: nullopt.
    std::optional<int> AttributeInt(std::string_view name) const;
    // "true"/"false" in any letter case, or "1"/"0"; anything else: nullopt.
    std::optional<bool> AttributeBool(std::string_view name) const;

    // Child elements with that name in document order; every child element when empty.
    std::vector<XmlNode> Children(std::string_view name = {}) const;
    // The first child element with that name, or an invalid node.
    XmlNode Child(std::string_view name) const;
    // The element's own character content (text and CDATA, not that of nested elements),
    // exactly as written apart from entity decoding.
    std::string Text() const;

private:
    friend class XmlDocument;
    XmlNode(pugi::xml_node_struct* node, const std::vector<size_t>* lineStarts)
        : node_(node), lineStarts_(lineStarts) {}
    pugi::xml_node_struct* node_ = nullptr;
    const std::vector<size_t>* lineStarts_ = nullptr;  // offsets of the lines of the parsed text
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // False on malformed text; Error() then says what and on which line.
    bool Parse(std::string_view text);
    bool LoadFile(const std::string& path);
    const std::string& Error() const { return error_; }
    // The line Error() speaks of (0 when nothing failed or the file could not be read).
    int ErrorLine() const { return errorLine_; }

    // The root element, or an invalid node when nothing was loaded.
    XmlNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
    int errorLine_ = 0;
};

}  // namespace kh
