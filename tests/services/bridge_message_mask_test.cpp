/*
 * Checks how keys, game ids and tokens are hidden in bridge messages, with a table of tag, message
 * and expected text. The tag decides which field is secret and whether an unreadable message must
 * be hidden whole, while some field names are masked under an unrelated tag too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/bridge_message_mask.h"

namespace {

using Quill::Internal::BridgeMessageMask;

TEST(BridgeMessageMaskTest, HidesKeysGameIdsAndTokensAndLeavesEverythingElseAsSent) {
    struct Case {
        const char* tag;
        std::string text;
        std::string masked;
    };
    // The mask keeps the length: "abc123" becomes six asterisks, and the 14 characters of the
    // cut-off token message become 14. The Unity Ads message is JSON inside a JSON string, so the
    // game id is masked within the inner text, or the whole inner text if it cannot be read.
    const std::vector<Case> cases = {
        {"IronSourceBridgeInitialize", R"({"callback_tag":"IronSourceBridgeInitialize0","message":"abc123"})",
         R"({"callback_tag":"IronSourceBridgeInitialize0","message":"******"})"},
        {"UnityAdsBridgeInitialize",
         R"({"callback_tag":"UnityAdsBridgeInitialize1","message":"{\"gameId\":\"12345\",\"testModeEnabled\":false}"})",
         R"({"callback_tag":"UnityAdsBridgeInitialize1","message":"{\"gameId\":\"*****\",\"testModeEnabled\":false}"})"},
        {"AdjustBridgeInitialize", R"({"token":"tok","environment":1})", R"({"token":"***","environment":1})"},
        {"Anything", R"({"nested":[{"appKey":"k1"}],"id":"x"})", R"({"nested":[{"appKey":"**"}],"id":"x"})"},
        // A message that should carry a key but cannot be read is hidden whole.
        {"AdjustBridgeInitialize", R"({"token":"tok")", "**************"},
        {"UnityAdsBridgeInitialize", R"({"callback_tag":"U0","message":"gameId=9"})",
         R"({"callback_tag":"U0","message":"********"})"},
        // No secrets: as sent.
        {"AdMobBridgeCreateBannerAd", R"({"adId":"unit-1","adSize":3})", R"({"adId":"unit-1","adSize":3})"},
        {"AdMobInterstitialAd_onClosed_x", "true", "true"},
        {"Platform_getViewSize", "{not json", "{not json"},
        {"IronSourceBridgeInitialize", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BridgeMessageMask::Masked(c.tag, c.text), c.masked) << c.tag << " " << c.text;
    }
}

} // namespace
