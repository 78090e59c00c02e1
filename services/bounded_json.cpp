/*
 * Parses JSON text into a tree while enforcing limits on size, depth and member count. Parse
 * checks the byte length, then lets sax_parse send events to TreeBuilder, whose _open stack holds
 * the containers being filled, innermost last. A handler that returns false stops the parse and
 * leaves its reason in error, which Parse passes on. Excerpt goes the other way and turns a value
 * into short text.
 */
#include "services/bounded_json.h"

#include <utility>
#include <vector>

#include "services/text_excerpt.h"

namespace Quill {
namespace {

using nlohmann::json;

/// Builds the tree from the parser's events, refusing the first event past a limit.
class TreeBuilder {
public:
    using number_integer_t = json::number_integer_t;
    using number_unsigned_t = json::number_unsigned_t;
    using number_float_t = json::number_float_t;
    using string_t = json::string_t;
    using binary_t = json::binary_t;

    // Only a reference to the limits is kept, so they must outlive the builder.
    explicit TreeBuilder(const JsonLimits& limits) : _limits(limits) {}

    bool null() { return Add(json(nullptr)) != nullptr; }
    bool boolean(bool value) { return Add(json(value)) != nullptr; }
    bool number_integer(number_integer_t value) { return Add(json(value)) != nullptr; }
    bool number_unsigned(number_unsigned_t value) { return Add(json(value)) != nullptr; }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Add(json(value)) != nullptr; }
    bool string(string_t& value) { return Add(json(std::move(value))) != nullptr; }
    bool binary(binary_t& value) { return Add(json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t /*size*/) { return Open(json::object()); }
    bool start_array(std::size_t /*size*/) { return Open(json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& name) {
        // The name arrives before its value, so it is checked here and kept in _key for the next
        // Add. Without this check, emplace would keep the first value and silently drop the
        // second.
        if (_open.back()->contains(name)) {
            error = "the member \"" + TextExcerpt::Of(name) + "\" appears twice in one object";
            return false;
        }
        _key = std::move(name);
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& e) {
        // The parser's text names the place; its "last read" token can be long, hence the cut.
        error = "not valid JSON: " + TextExcerpt::Of(e.what(), 160);
        return false;
    }

    json root;
    std::string error;

private:
    bool Open(json&& container) {
        // Tested before the container is added: with maxDepth 64, the 64th nested level opens
        // while 63 are open, and the 65th is refused.
        if (_open.size() >= _limits.maxDepth) {
            error = "nested deeper than " + std::to_string(_limits.maxDepth) + " levels";
            return false;
        }
        json* placed = Add(std::move(container));
        if (placed == nullptr) {
            return false;
        }
        _open.push_back(placed);
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    /// Puts `value` where the parser is; a pointer into the tree, stable until its parent grows
    /// (which happens only after this value is closed).
    json* Add(json&& value) {
        // The top-level value has no parent and is not counted: [[1],2] counts three, the inner
        // array, the 1 and the 2.
        if (_open.empty()) {
            root = std::move(value);
            return &root;
        }
        if (++_members > _limits.maxMembers) {
            error = "more than " + std::to_string(_limits.maxMembers) + " members and elements";
            return nullptr;
        }
        json& parent = *_open.back();
        if (parent.is_array()) {
            auto& elements = parent.get_ref<json::array_t&>();
            // Growing the array may move its earlier elements, but those are closed by now, so no
            // pointer in _open refers to them.
            elements.push_back(std::move(value));
            return &elements.back();
        }
        auto& members = parent.get_ref<json::object_t&>();
        // The key was checked as absent, so emplace really inserts and the pointer is to the new
        // value.
        return &members.emplace(std::move(_key), std::move(value)).first->second;
    }

    const JsonLimits& _limits;
    std::vector<json*> _open;
    std::size_t _members = 0;
    string_t _key;
};

} // namespace

std::optional<json> BoundedJson::Parse(std::string_view text, std::string& error, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        error = "larger than " + std::to_string(limits.maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
        return std::nullopt;
    }
    TreeBuilder builder(limits);
    // The last argument makes parsing strict: text left over after the document is an error.
    if (!json::sax_parse(text, &builder, json::input_format_t::json, true)) {
        error = builder.error.empty() ? "not valid JSON" : builder.error;
        return std::nullopt;
    }
    // A member of a local is not moved implicitly; without std::move the whole tree would be
    // copied.
    return std::move(builder.root);
}

std::string BoundedJson::Excerpt(const json& value) {
    // The replace handler matters because dump throws on invalid UTF-8 by default.
    return TextExcerpt::Of(value.dump(-1, ' ', false, json::error_handler_t::replace));
}

} // namespace Quill
