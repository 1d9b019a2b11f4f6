/*
 * Turns press and release into the start, sending or cancelling of a voice recording, and drives
 * the hint that goes with it. A press counts once ChatManager allows sending and the recording has
 * started; mPress then stays set until Release clears it. Release decides by the finger's position
 * whether the recording is sent. The hint hears of both moments through a broadcast, not by a
 * direct call.
 */
#include "chat/windows/UIIMChat.h"

#include "chat/ChatEvents.h"
#include "chat/ChatInfo.h"
#include "chat/ChatManager.h"
#include "chat/IMManager.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "social/family/FamilyManager.h"
#include "social/team/TeamMgr.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

using namespace Chat;
using namespace MessengerKeyDefine;

namespace {

/// A finger let go within this many times the button's size still sends.
constexpr float kSendReach = 2;

}  // namespace

void UIIMChat::OnActivate() {
    mPress = false;
    if (SendBtn) SendBtn->SetIsEnabled(true);
}

void UIIMChat::OnDeactivate() {
    if (SendBtn) SendBtn->SetIsEnabled(true);
    // A hold cut short by hiding the panel ends like a normal release, so the recording does not
    // run on and the hint comes down. It is still sent if the finger is within reach.
    if (mPress) Release();
}

bool UIIMChat::StartRecord() const {
    IMManager& im = IMManager::Instance();
    const Ref<Npc> self = Player::me()->npc;
    switch (static_cast<eChatChannel>(mChannel)) {
        case eChatChannel::Team: return im.IMStartRecord(mChannel, static_cast<int32_t>(TeamMgr::Instance().TeamID));
        case eChatChannel::Family:
            return im.IMStartRecord(mChannel, static_cast<int32_t>(FamilyManager::Instance().SelfFamily->Id));
        case eChatChannel::Country: return im.IMStartRecord(mChannel, self ? self->camp : 0);
        case eChatChannel::Private: {
            // One trailing colon is dropped, so "Ann:" records for "Ann". A target that is empty
            // or just ":" starts nothing.
            const std::string partner = mTarget.ends_with(':') ? mTarget.substr(0, mTarget.size() - 1) : mTarget;
            return !partner.empty() && im.IMStartRecord(partner);
        }
        default: return im.IMStartRecord(mChannel, 0);
    }
}

void UIIMChat::OnPress(bool isPressed) {
    if (!ChatManager::UseIM) return UIManager::ShowMessageBox(StringsMgr::Get("ChatMsg_IMNotOpen"), "");
    if (!isPressed) {
        // A release counts only after an accepted press; after a refused one there is no recording
        // to end.
        if (mPress) Release();
        return;
    }
    if (!ChatManager::Instance().CanSend(mChannel, mTarget)) return;
    // A recording that did not start shows no hint, and leaves the button as it was.
    if (!StartRecord()) return;
    mPress = true;
    SendBtn->SetIsEnabled(false);
    Messenger<bool>::Broadcast(Key_ShowIMTips, true);
}

bool UIIMChat::IsOverButton() const {
    const Ref<SceneObject> button = SendBtn->Owner();
    const Ref<TouchRecord> touch = TouchRouter::CurrentTouch();
    const Vector2 local =
        touch ? TouchRouter::ScreenToLocal(button, touch->position)
              : Vector2(button->GetTransform()->InverseTransformPoint(TouchRouter::LastWorldPosition()));
    const Ref<WidgetSprite> sprite = button->GetComponent<WidgetSprite>();
    // The bounds are exclusive and measured from the button's origin: a sprite 80 wide accepts x
    // between -160 and 160.
    return std::abs(local.x) < kSendReach * static_cast<float>(sprite->Width()) &&
           std::abs(local.y) < kSendReach * static_cast<float>(sprite->Height());
}

void UIIMChat::Release() {
    mPress = false;
    SendBtn->SetIsEnabled(true);
    // Without a player entity the recording is cancelled, even with the finger over the button.
    if (IsOverButton() && Player::me()->npc)
        IMManager::Instance().IMStopRecord(ChatManager::Instance().MakeSelfImJsonData(mChannel));
    else
        IMManager::Instance().IMCancelRecord();
    Messenger<bool>::Broadcast(Key_ShowIMTips, false);
}

// The listener lives from Init to Deinit rather than with the object's activation, because the
// hint has to hear the broadcast while its object is inactive.
void UIIMTips::Init(const Ref<UIInfo>&) { Messenger<bool>::AddListener(Key_ShowIMTips, {this, &UIIMTips::Show}); }

void UIIMTips::Deinit() { Messenger<bool>::RemoveListener(Key_ShowIMTips, {this, &UIIMTips::Show}); }
