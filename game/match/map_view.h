#pragma once
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

/// The root of every map template: its five marker transforms. Match code places the fighters
/// on the start markers, bounds the camera by the corners and gives the locomotion the bottom.
class MapView : public Runtime::Component {
public:
    // Template data (the map builder fills them).
    Runtime::Ref<Runtime::GameObject> location1;
    Runtime::Ref<Runtime::GameObject> location2;
    Runtime::Ref<Runtime::GameObject> leftBottom;
    Runtime::Ref<Runtime::GameObject> rightTop;
    Runtime::Ref<Runtime::GameObject> bottomLocation;

    /// The player's start; null when the template lacks it (as for every marker below).
    Runtime::Transform* Location1() const { return Marker(location1); }
    /// The opponent's start.
    Runtime::Transform* Location2() const { return Marker(location2); }
    /// Lower left corner of the playable rectangle.
    Runtime::Transform* LeftBottom() const { return Marker(leftBottom); }
    /// Upper right corner of the playable rectangle.
    Runtime::Transform* RightTop() const { return Marker(rightTop); }
    /// The falling-death level: a fighter whose centre drops 10 below it dies.
    Runtime::Transform* BottomLocation() const { return Marker(bottomLocation); }

    /// The template of map `number`: "Prefabs/Maps/Map" followed by the number in decimal.
    static std::string TemplatePath(int number);

    /// Logs an error for each missing marker (at start: the builder fills them after adding this).
    void Start() override;

private:
    static Runtime::Transform* Marker(const Runtime::Ref<Runtime::GameObject>& marker) {
        return marker ? &marker->transform() : nullptr;
    }
};
