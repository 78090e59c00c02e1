/*
 * Builds the resource path of a map template and, at start, logs which of the map's markers are
 * unset; a missing marker is reported but does not stop the others from being checked.
 */
#include "game/match/map_view.h"

#include <string>

#include "runtime/core/log.h"

std::string MapView::TemplatePath(int number) { return "Prefabs/Maps/Map" + std::to_string(number); }

void MapView::Start() {
    const struct {
        const char* name;
        const Runtime::Ref<Runtime::GameObject>& marker;
    } markers[] = {{"Location1", location1}, {"Location2", location2}, {"LeftBottom", leftBottom},
                   {"RightTop", rightTop}, {"BottomLocation", bottomLocation}};
    for (const auto& m : markers) {
        if (!m.marker) {
            Runtime::Log::Error("MapView " + gameObject().name() + " has no " + m.name + " marker.");
        }
    }
}
