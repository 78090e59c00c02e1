/*
 * Checks where the ads configuration comes from and what happens when a source is bad. A remote
 * document is tried first, the packaged one replaces it if it cannot be used, and if that fails
 * too the game gets a configuration without ads. The tests tell these outcomes apart by the number
 * of error lines and by whether an interstitial can be created. The content root is global, so
 * each test that changes it puts the old one back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "runtime/core/errors.h"
#include "runtime/io/resources.h"
#include "services/ads/ads_config_source.h"
#include "services/ads/generic_full_screen_ad.h"
#include "tests/support/ads_fixture.h"
#include "tests/support/content_dir.h"
#include "tests/support/temp_dir.h"

namespace {

using Quill::AdFormat;
using Quill::Internal::AdsConfigSource;

// Has an interstitial, which is how the tests recognise that this document was the one used.
constexpr const char* kPackaged = R"({"networks": [{"network": "sandbox"}],
    "ads": [{"format": "interstitial", "instance": {"network": "sandbox", "id": "packaged"}}]})";

// Answers any key with the one stored value and remembers the key. With no value it throws, which
// plays a remote configuration that has nothing to give.
class FixedRemoteConfig : public Quill::IRemoteConfigManager {
public:
    Quill::Task<bool> Initialize() override { return Quill::FromResult(true); }
    void Destroy() override {}
    std::string GetString(const std::string& key) override {
        if (!value) {
            throw Runtime::Error("no value for " + key);
        }
        asked = key;
        return *value;
    }
    std::optional<std::string> value;
    std::string asked;
};

/// A content folder of our own, holding the packaged document the test writes.
class AdsConfigSourceTest : public KarvoTest::AdsTest {
protected:
    // The old root is saved before anything changes, and the destructor restores it for the tests
    // that follow.
    AdsConfigSourceTest() : _previousRoot(Runtime::Resources::contentRoot()) {
        std::filesystem::create_directories(content.path() / "configs");
        Runtime::Resources::SetContentRoot(content.path().string());
        Package(kPackaged);
    }
    ~AdsConfigSourceTest() override { Runtime::Resources::SetContentRoot(_previousRoot); }

    void Package(const std::string& text) { KarvoTest::WriteFile(content.File("configs/ads_config_android.json"), text); }
    // A configuration without the format returns an ad of another type, so the cast tells a built
    // interstitial from a null one.
    static bool HasInterstitial(Quill::Internal::AdsConfig& config) {
        return std::dynamic_pointer_cast<Quill::Internal::GenericFullScreenAd>(config.CreateAd(AdFormat::Interstitial)) !=
               nullptr;
    }

    KarvoTest::TempDir content;

private:
    std::string _previousRoot;
};

TEST_F(AdsConfigSourceTest, AnUnusableDocumentIsLoggedOnceAndThePackagedOneIsUsed) {
    // A hundred thousand open brackets: the parser must refuse this with an error and not exhaust
    // the stack.
    std::string deep(100000, '[');
    // The cases fail at different stages: broken text, nesting, a number out of range, NaN (which
    // JSON does not have) and a missing instance.
    const std::string cases[] = {
        "{",
        deep,
        R"({"ads": [{"format": "interstitial", "load_interval": 1e30, "instance": {"network": "ad_mob"}}]})",
        R"({"ads": [{"format": "rewarded", "reload_params": [NaN, 2, 8], "instance": {"network": "ad_mob"}}]})",
        R"({"ads": [{"format": "banner"}]})",
    };
    for (const auto& text : cases) {
        log.Clear();
        const auto config = AdsConfigSource::Parse(text);
        const auto errors = log.Lines(Runtime::LogLevel::Error);
        // Exactly one line per document, so a bad one does not flood the log.
        ASSERT_EQ(errors.size(), 1U) << text.substr(0, 100);
        EXPECT_NE(errors[0].find("using the packaged Configs/ads_config_android"), std::string::npos) << errors[0];
        config->Initialize().Result();
        EXPECT_TRUE(HasInterstitial(*config)) << text.substr(0, 100);
    }
}

TEST_F(AdsConfigSourceTest, WhenThePackagedDocumentIsUnusableTooTheGameHasNoAds) {
    // The packaged file, the document given to Parse and the number of error lines expected. Equal
    // texts give one line because the same text is not tried twice.
    const struct {
        std::optional<std::string> packaged;
        std::string text;
        std::size_t errors;
    } cases[] = {
        {"[]", "not json", 2},    // both bad: one line each
        {"[]", "[]", 1},          // the packaged text itself, tried once
        {std::nullopt, "[]", 2},  // nothing packaged
    };
    for (const auto& c : cases) {
        if (c.packaged) {
            Package(*c.packaged);
        } else {
            // The cases before this one wrote the file, so it has to be removed to have nothing
            // packaged.
            std::filesystem::remove(content.File("configs/ads_config_android.json"));
        }
        log.Clear();
        const auto config = AdsConfigSource::Parse(c.text);
        EXPECT_EQ(log.Lines(Runtime::LogLevel::Error).size(), c.errors) << c.text;
        EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "the game goes without ads")) << c.text;
        EXPECT_TRUE(config->Initialize().IsCompleted());
        EXPECT_FALSE(HasInterstitial(*config));
    }
}

TEST_F(AdsConfigSourceTest, TheDocumentComesFromRemoteConfigurationUnderAdsConfig) {
    FixedRemoteConfig remote;
    // The network name is unknown, yet the document is well formed and must pass without an error.
    remote.value = R"({"ads": [{"format": "interstitial", "instance": {"network": "x"}}]})";
    (void)AdsConfigSource::Read(remote);
    EXPECT_EQ(remote.asked, "ads_config");
    EXPECT_TRUE(log.Lines(Runtime::LogLevel::Error).empty());

    // GetString now throws. Read has to catch that, log the message and fall back to the packaged
    // document.
    remote.value.reset();
    const auto config = AdsConfigSource::Read(remote);
    EXPECT_TRUE(log.Contains(Runtime::LogLevel::Error, "no value for ads_config"));
    EXPECT_TRUE(HasInterstitial(*config)) << "the packaged document";
}

TEST(PackagedAdsConfigTest, TheShippedDocumentIsUsable) {
    const std::string previous = Runtime::Resources::contentRoot();
    Runtime::Resources::SetContentRoot(KarvoTest::ContentDir());
    const std::optional<std::string> text = Runtime::Resources::LoadText(std::string(AdsConfigSource::PackagedDocument));
    // Restored before the assertion, because a failed ASSERT leaves the test at once and would
    // keep the changed root.
    Runtime::Resources::SetContentRoot(previous);
    ASSERT_TRUE(text);
    EXPECT_NO_THROW((void)Quill::Internal::AdsConfig::Parse(*text));
}

} // namespace
