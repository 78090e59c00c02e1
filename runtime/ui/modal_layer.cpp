/*
 * Counts this layer as an open modal while it is enabled, so each enable needs its matching
 * disable.
 */
#include "runtime/ui/modal_layer.h"

#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/ui/event_system.h"

namespace Runtime {

void ModalLayer::OnEnable() { gameObject().scene().engine().eventSystem().OpenModal(); }

void ModalLayer::OnDisable() { gameObject().scene().engine().eventSystem().CloseModal(); }

} // namespace Runtime
