#pragma once
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

/// Makes a background tremble: every frame its y is drawn uniformly from [-5.01, -5] with the
/// engine's seeded random, x kept. Main thread only.
class BGController : public Runtime::Component {
public:
    /// Template data: the background that trembles. The name hides Component::transform(); the
    /// component's own transform is Component::transform().
    Runtime::Ref<Runtime::GameObject> transform;
    /// The background's position at start; not read afterwards.
    Runtime::Vector2 pos{};

    void Start() override;
    void Update() override;
};
