/*
 * Leads the player from the star page either to the store link or to a feedback page whose text
 * goes into a mail link, and ends on the thanks page. Pages change by activating one container and
 * deactivating another. OnButtonStar only stores and draws the choice; OnButtonRate reads it
 * later, so pressing rate with no star chosen (0) leads to feedback.
 */
#include "game/ui/popup_rate.h"

#include <memory>

#include "game/manager/data_manager.h"
#include "game/manager/firebase_manager.h"
#include "runtime/core/game_loop.h"
#include "runtime/core/game_object.h"
#include "runtime/core/scene.h"
#include "runtime/io/link_opener.h"
#include "runtime/tween/sequence.h"
#include "runtime/tween/transform_tweens.h"
#include "runtime/ui/graphic.h"
#include "runtime/ui/input_field.h"

namespace Karvo::UI {

using Manager::FirebaseManager;

std::string PopupRate::RateStoreLink() { return KARVO_RATE_STORE_LINK; }

std::string PopupRate::FeedbackMailAddress() { return KARVO_FEEDBACK_MAIL_ADDRESS; }

std::string PopupRate::MailLink(std::string_view address, std::string_view body) {
    // The body is cut before it is encoded, so kMaxBody limits the raw text and the link itself
    // can be longer: an "&" becomes "%26", which also keeps it from starting a new field.
    return "mailto:" + std::string(address) + "?subject=" + Runtime::LinkOpener::PercentEncode(kSubject) +
           "&body=" + Runtime::LinkOpener::PercentEncode(Runtime::LinkOpener::Truncate(body, kMaxBody));
}

void PopupRate::OnShown() {
    // Later shows leave the pages as the player left them.
    if (_started) {
        return;
    }
    _started = true;
    Page(_rateContainer, true);
    Page(_suggestionContainer, false);
    Page(_thankContainer, false);
    MarkRated();
}

void PopupRate::Page(const Runtime::Ref<Runtime::GameObject>& page, bool shown) {
    if (Runtime::GameObject* object = page.get()) {
        object->SetActive(shown);
    }
}

void PopupRate::MarkRated() {
    // Saves only when the flag changes, so the second call from OnButtonRate normally writes
    // nothing.
    if (dataManager && !dataManager->data.isRated) {
        dataManager->data.isRated = true;
        dataManager->Save();
    }
}

void PopupRate::OnButtonStar(int stars) {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_rate, "button_star", 0);
    _starsAmount = stars;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        Runtime::Graphic* star = _stars[i].get();
        if (star == nullptr) {
            continue;
        }
        // With 3 stars, indices 0 to 2 are lit and 3 and 4 turn gray.
        const bool lit = static_cast<int>(i) < _starsAmount;
        star->color = lit ? _starLight : _starGray;
        if (lit) {
            // Back to full size first, so a star tapped again in mid-punch does not start the new
            // punch from a distorted scale.
            star->transform().SetLocalScale({1.0F, 1.0F});
            auto punch = std::make_shared<Runtime::Sequence>(star->gameObject());
            punch->Append(Runtime::Tweens::PunchScale(star->transform(), {0.5F, 0.5F}, 0.2, 10, 1.0F));
            // Game time stands still under an open popup, so a scaled tween would not move.
            punch->SetUpdate(Runtime::TimeKind::Unscaled);
            gameObject().scene().engine().tweens().Play(punch);
        }
    }
}

bool PopupRate::StarLit(std::size_t index) const {
    // An index past the array or an empty star ref counts as not lit.
    const Runtime::Graphic* star = index < _stars.size() ? _stars[index].get() : nullptr;
    return star != nullptr && star->color == _starLight;
}

void PopupRate::OnButtonRate() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_rate, "button_rate", 0);
    MarkRated();
    Page(_rateContainer, false);
    if (_starsAmount == 5) {
        Runtime::LinkOpener::Open(RateStoreLink());
        Page(_thankContainer, true);
    } else {
        Page(_suggestionContainer, true);
    }
}

void PopupRate::OnButtonSend() {
    PlaySoundTap();
    FirebaseManager::TrackClick(FirebaseManager::category::dialog_rate, "button_send", 0);
    const Runtime::InputField* field = _txtFeedback.get();
    // Without an input field the mail opens with an empty body.
    Runtime::LinkOpener::Open(MailLink(FeedbackMailAddress(), field != nullptr ? field->text() : std::string()));
    Page(_suggestionContainer, false);
    Page(_thankContainer, true);
}

} // namespace Karvo::UI
