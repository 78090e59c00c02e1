#pragma once
#include <vector>

#include "runtime/core/color.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/vector2.h"

namespace Runtime {

class Image;

/// A burst of small sparks on a UI canvas: Restart() throws `count` of them out from the object's
/// centre; they slow and fade over `lifetime` seconds of real time (a paused game still shows
/// them). The sparks are made on the first burst and reused. Main thread only.
class UiBurst : public Component {
public:
    int count = 18;
    float lifetime = 0.6F;
    /// Start speed in canvas units per second.
    float speed = 520.0F;
    float sparkSize = 16.0F;
    Color color = Color::white();

    /// Stops a running burst and starts a new one.
    void Restart();
    bool playing() const { return _age < lifetime; }

    void Update() override;

private:
    struct Spark {
        Ref<Image> image;
        Vector2 velocity;
    };
    void Place(float age);

    std::vector<Spark> _sparks;
    float _age = 1.0e9F;
};

} // namespace Runtime
