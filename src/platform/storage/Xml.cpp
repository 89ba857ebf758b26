/*
 * Wraps pugixml behind small node values, each a raw node pointer plus a pointer to the document's
 * table of line starts. Parsing builds the tree and that table from the same text. Queries then
 * walk the tree and copy strings out, so their results outlive the document although the nodes do
 * not. The typed attribute reads start from the plain string lookup and add their own strict
 * conversion.
 */
#include "platform/storage/Xml.h"

#include <algorithm>
#include <charconv>
#include <pugixml.hpp>

#include "platform/storage/Files.h"

namespace kh {
namespace {

pugi::xml_node Wrap(pugi::xml_node_struct* node) {
    return pugi::xml_node(node);
}

// The result is a view into the argument, which must outlive it. Text that is all whitespace gives
// an empty view.
std::string_view Trimmed(std::string_view s) {
    const char* ws = " \t\r\n";
    size_t first = s.find_first_not_of(ws);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// Folds ASCII letters only, independent of the locale. The four-iterator equal also compares
// lengths, so "tru" does not match "true".
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

}  // namespace

// Lives on the heap, so the lineStarts address held by nodes stays the same when the XmlDocument
// is moved.
struct XmlDocument::Impl {
    pugi::xml_document doc;
    std::vector<size_t> lineStarts;
};

std::string XmlNode::Name() const {
    return node_ ? Wrap(node_).name() : "";
}

std::optional<std::string> XmlNode::Attribute(std::string_view name) const {
    if (!node_) return std::nullopt;
    for (pugi::xml_attribute a : Wrap(node_).attributes()) {
        if (name == a.name()) return std::string(a.value());
    }
    return std::nullopt;
}

std::vector<std::string> XmlNode::AttributeNames() const {
    std::vector<std::string> out;
    if (!node_) return out;
    for (pugi::xml_attribute a : Wrap(node_).attributes()) out.emplace_back(a.name());
    return out;
}

int XmlNode::Line() const {
    if (!node_ || !lineStarts_) return 0;
    ptrdiff_t offset = Wrap(node_).offset_debug();
    if (offset < 0) return 0;
    // The count of line starts at or before the offset is the 1-based line: with starts 0, 5 and
    // 9, offset 5 gives 2.
    auto after = std::upper_bound(lineStarts_->begin(), lineStarts_->end(), size_t(offset));
    return int(after - lineStarts_->begin());
}

std::optional<int> XmlNode::AttributeInt(std::string_view name) const {
    std::optional<std::string> text = Attribute(name);
    if (!text) return std::nullopt;
    std::string_view digits = Trimmed(*text);
    // from_chars takes a minus sign but no plus, so a leading plus is dropped first: " +7 " reads
    // as 7.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Stopping early is a failure too: "12px" parses 12 but leaves end short of the last
    // character. ec covers text with no number and values outside the int range.
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

std::optional<bool> XmlNode::AttributeBool(std::string_view name) const {
    std::optional<std::string> text = Attribute(name);
    if (!text) return std::nullopt;
    std::string_view word = Trimmed(*text);
    if (word == "1" || EqualsIgnoringCase(word, "true")) return true;
    if (word == "0" || EqualsIgnoringCase(word, "false")) return false;
    return std::nullopt;
}

std::vector<XmlNode> XmlNode::Children(std::string_view name) const {
    std::vector<XmlNode> out;
    if (!node_) return out;
    for (pugi::xml_node child : Wrap(node_).children()) {
        // The type test leaves out text, comments and other non-element nodes, which pugixml lists
        // among the children.
        if (child.type() == pugi::node_element && (name.empty() || name == child.name()))
            out.push_back(XmlNode(child.internal_object(), lineStarts_));
    }
    return out;
}

XmlNode XmlNode::Child(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_node child : Wrap(node_).children()) {
        if (child.type() == pugi::node_element && name == child.name())
            return XmlNode(child.internal_object(), lineStarts_);
    }
    return {};
}

std::string XmlNode::Text() const {
    std::string out;
    if (!node_) return out;
    for (pugi::xml_node child : Wrap(node_).children()) {
        // Pieces around a nested element are joined with nothing between them: text "a", a child
        // element, then text "c" gives "ac".
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    }
    return out;
}

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
XmlDocument::~XmlDocument() = default;
// The source is left with a null impl_ and needs another document moved into it before Parse() or
// Root() is called.
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

// Replaces the previous tree, so nodes taken before the call must not be used after it.
bool XmlDocument::Parse(std::string_view text) {
    error_.clear();
    errorLine_ = 0;
    // The first line starts at 0 even in empty text; "a\nb" gives the starts 0 and 2.
    impl_->lineStarts.assign(1, 0);
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n') impl_->lineStarts.push_back(i + 1);
    pugi::xml_parse_result result = impl_->doc.load_buffer(text.data(), text.size());
    if (result) return true;
    // pugixml can keep what it parsed before the error; dropping it makes Root() return an invalid
    // node.
    impl_->doc.reset();
    impl_->lineStarts.clear();
    size_t offset = std::min(size_t(std::max<ptrdiff_t>(result.offset, 0)), text.size());
    long line = 1 + std::count(text.begin(), text.begin() + ptrdiff_t(offset), '\n');
    errorLine_ = int(line);
    error_ = std::string(result.description()) + " at line " + std::to_string(line);
    return false;
}

bool XmlDocument::LoadFile(const std::string& path) {
    std::string text;
    if (!Files::ReadAllText(path, text)) {
        impl_->doc.reset();
        error_ = "cannot read " + path;
        return false;
    }
    if (Parse(text)) return true;
    error_ = path + ": " + error_;
    return false;
}

XmlNode XmlDocument::Root() const {
    pugi::xml_node root = impl_->doc.document_element();
    // Child() and Children() hand this table pointer on, which lets Line() work at any depth.
    return root ? XmlNode(root.internal_object(), &impl_->lineStarts) : XmlNode();
}

}  // namespace kh
