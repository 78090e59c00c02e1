#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/match/scene_callback.h"
#include "runtime/core/component.h"

class Joystick;
class Ragdoll;

namespace Runtime {
class GameObject;
} // namespace Runtime

namespace Karvo::Manager {
class DataManager;
class LevelManager;
} // namespace Karvo::Manager

/// The match content a scene controller creates from a level template: fighters, map and camera.
/// Takes the saved data and the level data from the game registry at creation.
class LevelViewBase : public Runtime::Component {
public:
    SceneCallback sceneCallback;
    std::shared_ptr<Karvo::Manager::DataManager> dataManager;
    std::shared_ptr<Karvo::Manager::LevelManager> levelManager;

    void Awake() override;

    /// Sets the match up with the scene's joysticks (not owned) and its callbacks.
    virtual void Initialized(const std::vector<Joystick*>& controllers, SceneCallback callback) = 0;
    /// Called by the scene controller every frame with the frame's delta time.
    virtual void Step(float delta) = 0;

    /// The fighter the player steers now; null between its death and a revive.
    virtual Ragdoll* Player() const = 0;
    /// The living fighters the player has to beat.
    virtual std::vector<Ragdoll*> Opponents() const = 0;

    /// Instantiates the fighter template `path` under `parent` (scene root when null); throws
    /// Runtime::Error when the template holds no fighter.
    static Ragdoll& CreateFighter(const std::string& path, Runtime::GameObject* parent);

protected:
    /// Reports the end of the match through the callback, if one is set.
    void ReportCompleted(bool isWin) const;
    /// Reports the enemies left through the callback, if one is set.
    void ReportNumEnemies(int num) const;
};
