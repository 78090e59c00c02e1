/*
 * Turns the JSON script of the sandbox networks into a table of answers and looks them up. Parse
 * works from the outside in, connectivity first and then each network's formats through
 * ReadAnswer, and stores the entries with Set under one joined key. It is all or nothing: the
 * first bad value ends it with a message and no half-read script gets out. For builds the same key
 * to find an entry again, with two fallbacks.
 */
#include "native/sandbox_ad_script.h"

#include <cmath>

#include "services/bounded_json.h"

namespace Karvo::Native {
namespace {

std::string Key(std::string_view network, std::string_view format) {
    return std::string(network) + "/" + std::string(format);
}

// An absent key is no error and leaves `out` at the value it came with; a value that is not a
// string, or a word not in `choices`, is refused.
template <class E>
bool ReadChoice(const nlohmann::json& entry, const char* key, const std::map<std::string, E>& choices, E& out,
                std::string& error) {
    const auto it = entry.find(key);
    if (it == entry.end()) {
        return true;
    }
    if (it->is_string()) {
        if (const auto choice = choices.find(it->get<std::string>()); choice != choices.end()) {
            out = choice->second;
            return true;
        }
    }
    error = std::string("\"") + key + "\" has an unknown value";
    return false;
}

// Overwrites only what the entry mentions, so {} keeps the defaults of SandboxAdAnswer, and keys
// it does not look for pass unnoticed. After a failure `answer` may be half filled and must be
// dropped.
bool ReadAnswer(const nlohmann::json& entry, SandboxAdAnswer& answer, std::string& error) {
    if (!entry.is_object()) {
        error = "a format entry is not an object";
        return false;
    }
    using Load = SandboxAdAnswer::Load;
    using Show = SandboxAdAnswer::Show;
    if (!ReadChoice<Load>(entry, "load", {{"fill", Load::Fill}, {"no_fill", Load::NoFill}, {"never", Load::Never}},
                          answer.load, error) ||
        !ReadChoice<Show>(entry, "show",
                          {{"watch", Show::Watch},
                           {"fail_to_show", Show::FailToShow},
                           {"close_early", Show::CloseEarly},
                           {"never", Show::Never}},
                          answer.show, error)) {
        return false;
    }
    if (const auto late = entry.find("late"); late != entry.end()) {
        // The type test comes first because reading a string as a double throws. NaN would slip
        // through both range comparisons, hence the finite test.
        if (!late->is_number() || !std::isfinite(late->get<double>()) || late->get<double>() < 0 ||
            late->get<double>() > 3600) {
            error = "\"late\" must be seconds from 0 to 3600";
            return false;
        }
        answer.lateSeconds = late->get<double>();
    }
    // Each name is paired with the field it fills. Only JSON booleans pass, so 1 or "true" in
    // quotes is refused.
    for (const auto& [key, flag] : {std::pair{"twice", &answer.twice}, std::pair{"click", &answer.click}}) {
        if (const auto it = entry.find(key); it != entry.end()) {
            if (!it->is_boolean()) {
                error = std::string("\"") + key + "\" must be true or false";
                return false;
            }
            *flag = it->get<bool>();
        }
    }
    return true;
}

} // namespace

// An entry is taken whole, never merged with "*": if "*" sets late 2 and "interstitial" sets only
// twice, an interstitial is sent twice with no added delay.
SandboxAdAnswer SandboxAdScript::For(std::string_view network, std::string_view format) const {
    if (const auto it = _answers.find(Key(network, format)); it != _answers.end()) {
        return it->second;
    }
    if (const auto it = _answers.find(Key(network, "*")); it != _answers.end()) {
        return it->second;
    }
    return {};
}

// A second call for the same pair replaces the first answer.
void SandboxAdScript::Set(std::string network, std::string format, SandboxAdAnswer answer) {
    _answers[Key(network, format)] = answer;
}

std::optional<SandboxAdScript> SandboxAdScript::Parse(std::string_view text, std::string& error) {
    const std::optional<nlohmann::json> document = Quill::BoundedJson::Parse(text, error);
    if (!document) {
        return std::nullopt;
    }
    if (!document->is_object()) {
        error = "the script is not a JSON object";
        return std::nullopt;
    }
    SandboxAdScript script;
    if (!ReadChoice<Connectivity>(*document, "connectivity",
                                  {{"probe", Connectivity::Probe},
                                   {"online", Connectivity::Online},
                                   {"offline", Connectivity::Offline},
                                   {"never", Connectivity::Never}},
                                  script._connectivity, error)) {
        return std::nullopt;
    }
    if (const auto networks = document->find("networks"); networks != document->end()) {
        if (!networks->is_object()) {
            error = "\"networks\" is not an object";
            return std::nullopt;
        }
        // Names are not checked against a list. A misspelt one is stored under its own key, and a
        // lookup of the right name goes on to "*" or the default.
        for (const auto& [network, formats] : networks->items()) {
            if (!formats.is_object()) {
                error = "the entry of network \"" + network + "\" is not an object";
                return std::nullopt;
            }
            for (const auto& [format, entry] : formats.items()) {
                SandboxAdAnswer answer;
                if (!ReadAnswer(entry, answer, error)) {
                    // Puts the place before the reason, for example: ad_mob/banner: "late" must be
                    // seconds from 0 to 3600.
                    error = network + "/" + format + ": " + error;
                    return std::nullopt;
                }
                script.Set(network, format, answer);
            }
        }
    }
    return script;
}

} // namespace Karvo::Native
