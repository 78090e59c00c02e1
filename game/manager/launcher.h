#pragma once
#include <functional>
#include <memory>

#include "game/manager/startup_progress.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "services/task.h"

namespace Karvo::Manager {

/// The loading scene's controller: starts the library, runs start-up behind the loading bar,
/// then slides the bar away and opens the start menu.
class Launcher : public Runtime::Component {
public:
    /// The loading scene, the first one the game opens.
    static constexpr const char* kSceneName = "Loading";
    /// Width of the bar's fill at progress 1, in canvas units.
    static constexpr float kFullWidth = 1176.0F;
    /// How far the bar group slides down when start-up is done.
    static constexpr float kSlideDistance = -240.0F;

    Runtime::Ref<Runtime::RectTransform> loadingBar;
    Runtime::Ref<Runtime::RectTransform> progress;
    Runtime::Ref<Runtime::Text> loadText;
    bool isLoaded = false;

    /// Starts start-up reporting to the given progress; the game uses ServiceInitor's, tests
    /// swap in their own.
    std::function<Quill::Task<void>(std::shared_ptr<StartupProgress>)> initialize;

    /// The progress the bar follows; shared with the start-up task while it runs.
    const StartupProgress& startupProgress() const { return *_startupProgress; }

    Launcher();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void OnReady();
    void SetProgressWidth(float width);
    static void ActivateFacebook();

    std::shared_ptr<StartupProgress> _startupProgress = std::make_shared<StartupProgress>();
};

} // namespace Karvo::Manager
