#pragma once
#include <string>

#include "services/facebook_sdk.h"

namespace Karvo::Sdk {

/// Desktop stand-in for the Facebook SDK's app events: initialisation completes at once and
/// each app activation is appended as one JSON line to a file in the data folder.
class FacebookAppEvents : public Quill::IFacebookSdk {
public:
    explicit FacebookAppEvents(std::string eventsFile) : _eventsFile(std::move(eventsFile)) {}

    bool IsInitialized() const override { return _initialized; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    int activations() const { return _activations; }

private:
    std::string _eventsFile;
    bool _initialized = false;
    int _activations = 0;
};

} // namespace Karvo::Sdk
