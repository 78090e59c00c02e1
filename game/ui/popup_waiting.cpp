#include "game/ui/popup_waiting.h"

#include "runtime/core/game_object.h"
#include "runtime/tween/sequence.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/ui/rect_transform.h"

namespace Karvo::UI {

void PopupWaiting::Start() {
    Runtime::RectTransform* spinner = waitingRun.get();
    if (spinner == nullptr) {
        return;
    }
    // Clockwise, one turn per kTurnSeconds, for ever; on unscaled time, as the game is paused.
    auto spin = Runtime::Tweens::NewSequence(spinner->gameObject());
    spin->Append(Runtime::Tweens::LocalRotateBy(spinner->transform(), -360.0F, kTurnSeconds));
    spin->SetLoops(-1);
    spin->SetUpdate(Runtime::TimeKind::Unscaled);
}

} // namespace Karvo::UI
