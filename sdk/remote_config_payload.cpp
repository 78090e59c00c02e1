/*
 * Turns a JSON text into a map of keys to texts, or into one error message. Parse checks the size
 * and then lets the JSON library drive FlatStringObject, whose callbacks run in document order:
 * start_object, then key and string in turn, then end_object. A callback that returns false stops
 * the parse at once, so no document tree is built. The map reaches the result only when the whole
 * text was accepted.
 */
#include "sdk/remote_config_payload.h"

#include <nlohmann/json.hpp>

#include "services/text_excerpt.h"

namespace Karvo::Sdk {
namespace {

/// Accepts exactly one flat object of strings and stops at the first thing that is not, so a
/// hostile payload (deep nesting, huge arrays) costs nothing beyond reading it once.
class FlatStringObject : public nlohmann::json_sax<nlohmann::json> {
public:
    std::map<std::string, std::string> values;
    std::string error;

    bool null() override { return Refuse("null"); }
    bool boolean(bool) override { return Refuse("a boolean"); }
    bool number_integer(number_integer_t) override { return Refuse("a number"); }
    bool number_unsigned(number_unsigned_t) override { return Refuse("a number"); }
    bool number_float(number_float_t, const string_t&) override { return Refuse("a number"); }
    bool binary(binary_t&) override { return Refuse("binary data"); }
    bool start_array(std::size_t) override { return Refuse("an array"); }
    bool end_array() override { return Refuse("an array"); }

    bool string(string_t& value) override {
        // Depth 0 means the top level itself is a text, which is refused like the other types.
        if (_depth != 1 || !_haveKey) {
            return Refuse("a text");
        }
        values.emplace(std::move(_key), std::move(value));
        _haveKey = false;
        return true;
    }
    bool start_object(std::size_t) override {
        // An object is accepted only as the root, so the depth never goes above 1 and nested
        // objects end the parse here.
        if (_depth != 0 || _seenRoot) {
            return Refuse("an object");
        }
        _seenRoot = true;
        _depth = 1;
        return true;
    }
    bool key(string_t& value) override {
        // Checked as soon as the key is read, since emplace would silently keep the first value of
        // a repeated key.
        if (values.count(value) != 0) {
            error = "the key '" + Quill::TextExcerpt::Of(value) + "' appears twice";
            return false;
        }
        // Exactly 1000 keys pass; the next one finds 1000 stored values and is refused.
        if (values.size() >= RemoteConfigPayload::kMaxKeys) {
            error = "more than " + std::to_string(RemoteConfigPayload::kMaxKeys) + " keys";
            return false;
        }
        _key = std::move(value);
        _haveKey = true;
        return true;
    }
    bool end_object() override {
        _depth = 0;
        return true;
    }
    // The library hands syntax errors to this callback, and returning false ends the parse without
    // an exception being thrown for them.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        error = "not valid JSON (at byte " + std::to_string(position) + ")";
        return false;
    }

    bool seenRoot() const { return _seenRoot; }

private:
    // Depth decides the wording: inside the root, `_key` still holds the name whose value is being
    // refused.
    bool Refuse(const char* what) {
        if (_depth == 0) {
            error = std::string("the top level is ") + what + ", not an object";
        } else {
            error = "the value of '" + Quill::TextExcerpt::Of(_key) + "' is " + what + ", not a text";
        }
        return false;
    }

    int _depth = 0;
    bool _seenRoot = false;
    bool _haveKey = false;
    std::string _key;
};

} // namespace

RemoteConfigPayload::Result RemoteConfigPayload::Parse(std::string_view text) {
    Result result;
    if (text.size() > kMaxBytes) {
        result.error = "the payload is larger than " + std::to_string(kMaxBytes) + " bytes";
        return result;
    }
    FlatStringObject handler;
    // The last argument makes the parser demand the end of the text after the object, so trailing
    // content is a syntax error.
    const bool accepted = nlohmann::json::sax_parse(text, &handler, nlohmann::json::input_format_t::json, true);
    if (!accepted || !handler.error.empty() || !handler.seenRoot()) {
        result.error = handler.error.empty() ? "the payload is not a JSON object" : handler.error;
        return result;
    }
    result.values = std::move(handler.values);
    return result;
}

} // namespace Karvo::Sdk
