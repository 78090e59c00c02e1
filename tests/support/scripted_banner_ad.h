/*
 * Takes its loading behaviour from the scripted base, while each setter only stores its value and
 * adds a word to one call log, so a test can check both the final state and the order of calls.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/ads/i_banner_ad.h"
#include "tests/support/scripted_ad.h"

namespace KarvoTest {

/// A network banner that loads as its script says and records what it is told.
class ScriptedBannerAd : public ScriptedAd<Quill::IBannerAd> {
public:
    using ScriptedAd::ScriptedAd;

    void SetIsVisible(bool value) override {
        visible = value;
        calls.push_back(value ? "visible" : "hidden");
    }
    void SetAnchor(Quill::AdVector value) override {
        anchor = value;
        calls.push_back("anchor");
    }
    void SetPosition(Quill::AdVector value) override {
        position = value;
        calls.push_back("position");
    }
    void SetSize(Quill::AdVector value) override {
        size = value;
        calls.push_back("size");
    }

    bool visible = false;
    // Empty until the setter first runs, which tells a banner never placed from one placed at
    // zero.
    std::optional<Quill::AdVector> anchor;
    std::optional<Quill::AdVector> position;
    std::optional<Quill::AdVector> size;
    std::vector<std::string> calls;
};

} // namespace KarvoTest
