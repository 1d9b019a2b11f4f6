#include "hud/main/joystick/UIJoystick.h"

#include "assets/LoadStates.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/GameEvents.h"
#include "data/StringsMgr.h"
#include "map/autoplay/AutoFightManager.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/touch/TouchRouter.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

constexpr float kIdleAlpha = 0.45f;
constexpr float kRadiusPerWidth = 0.48f;
/// As a share of the radius.
constexpr float kDeadZone = glm::radians(5.0f);
constexpr float kFurthestBase = 300;

}  // namespace

void UIJoystick::OnCreate() {
    mOriginOffset = mJoystickObj->GetTransform()->LocalPosition();
    SetAlphaValueForJoystick(kIdleAlpha);
    radius_ = static_cast<float>(mJoystickBackground->Width()) * kRadiusPerWidth;
    UIHelper::AddBtnClickEvent(Owner(), this, "OnClickEvent", Owner());
}

void UIJoystick::OnActivate() {
    mSubscriptions.Add<std::string, eLevelLoadState>(MessengerKeyDefine::Key_LevelLoadState,
                                                     {this, &UIJoystick::OnLevelLoad});
    if (mCurrPressed) OnPress(false);
}

void UIJoystick::OnLevelLoad(const std::string&, eLevelLoadState state) {
    if (state == eLevelLoadState::SceneLoaded && mCurrPressed) OnPress(false);
}

void UIJoystick::OnPress(bool isPressed) {
    if (isPressed) {
        mStartPos = TouchRouter::CurrentTouch()->position;
        SetAlphaValueForJoystick(1);
        SetJoystickPos(mStartPos);
    } else {
        ResetJoyStickPos();
        MoveThumb({});
    }
    mCurrPressed = isPressed;
}

void UIJoystick::OnDrag(Vector2) {
    if (!mCurrPressed) {
        mOffset = {};
        return;
    }
    const Vector2 drag = TouchRouter::CurrentTouch()->position - mStartPos;
    if (glm::length(drag - mOffset) < radius_ * kDeadZone) return;
    mOffset = Normalized(drag);
    MoveThumb(glm::length(drag) < radius_ ? drag : mOffset * radius_);
}

void UIJoystick::MoveThumb(Vector2 place) {
    Transform& thumb = *mJoystickSpr->GetTransform();
    thumb.SetLocalPosition({place, thumb.LocalPosition().z});
}

void UIJoystick::ResetJoyStickPos() {
    mOffset = {};
    mJoystickObj->GetTransform()->SetLocalPosition(mOriginOffset);
    SetAlphaValueForJoystick(kIdleAlpha);
}

void UIJoystick::SetJoystickPos(Vector2 sceenPos) {
    Transform& base = *mJoystickObj->GetTransform();
    const Vector2 place = TouchRouter::ScreenToLocal(base.Parent()->Owner(), sceenPos);
    base.SetLocalPosition({glm::min(place, kFurthestBase), mOriginOffset.z});
}

void UIJoystick::ProcessInput(Vector2 drag) {
    if (drag == Vector2())
        _mPcInput.OnUpdate();
    else
        GameEvents::PlayerJoinStickEventCall(drag, {}, 0);
}

void UIJoystick::OnClickEvent(const Ref<SceneObject>& obj) {
    const Ref<Npc> me = Player::me()->npc;
    if (!me || obj->Name() != "joystick") return;
    if (AutoFightManager::Instance().autoFight || me->doing == NPC_DOING::do_flyanim || me->IsInBiaoCheState())
        UIManager::PushScreenTip(StringsMgr::Get("CantRide"));
    else
        me->ClientDoRide(!me->IsRideHorse());
}
