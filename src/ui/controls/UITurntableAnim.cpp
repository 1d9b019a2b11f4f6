/*
 * Turns a pointer through speeding up, steady turning and slowing down, one step a frame.
 * StartAnim begins it, and it keeps turning until StopAnim has named a sector. The slowing down
 * has a fixed length, so the code does not steer: it waits at top speed for a moment from which
 * that length ends inside the chosen sector. AnimOver returns to Idle and broadcasts the event,
 * also after an immediate stop.
 */
#include "ui/controls/UITurntableAnim.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "core/Messenger.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace {

constexpr float kFullTurn = 360;
/// How far inside its sector the pointer stops, at least.
constexpr float kSectorMargin = 5;
/// The last degrees are covered at the lowest speed.
constexpr float kCreepAngle = 10;
constexpr float kCreepSpeed = 0.02f;

}  // namespace

void UITurntableAnim::StartAnim(const std::string& callback) {
    if (AnimState != eTurntableState::Idle) return;
    mAnimDurtime = 0;
    mSelectIndex = -1;
    mAnimFactor = StartSpeed;
    mAnimOverCallBack = callback;
    AnimState = eTurntableState::Starting;
}

void UITurntableAnim::StopAnim(int32_t selectIndex) {
    if (AnimState == eTurntableState::Idle) return;
    if (selectIndex < 0 || selectIndex >= ItemCount) {
        Log::Error("The wheel {0} has no sector {1}", Name(), selectIndex);
        return StopAnimImmediate();
    }
    mSelectIndex = selectIndex;
    const float centre = SectorAngle() * static_cast<float>(selectIndex);
    // Positive only while there are fewer than 36 sectors. With 6 sectors it is 60 / 2 - 5 = 25,
    // so sector 2, centred on 120, accepts 95 to 145.
    const float reach = SectorAngle() / 2 - kSectorMargin;
    mEndAngleRange = {ToInt(centre - reach), ToInt(centre + reach)};
    // Losing one turn a second in each second, a speed of v covers v * v / 2 turns. A limit of 3
    // gives 4.5 turns, or 1620 degrees, and 1630 with the creep. This counts on slowing down from
    // exactly SpeedLimit.
    mEndRotateLength = kFullTurn * SpeedLimit * SpeedLimit / 2 + kCreepAngle;
}

void UITurntableAnim::StopAnimImmediate() {
    if (AnimState == eTurntableState::Idle) return;
    Indicator->GetTransform()->SetLocalRotation({});
    AnimOver();
}

void UITurntableAnim::AnimOver() {
    // Idle comes first, so that a listener which calls StartAnim during the broadcast is not
    // turned away.
    AnimState = eTurntableState::Idle;
    if (!mAnimOverCallBack.empty()) Messenger<>::Broadcast(Symbol(mAnimOverCallBack));
}

void UITurntableAnim::OnFrame() {
    if (AnimState == eTurntableState::Idle) return;
    const float seconds = Time::Delta();
    float turn = kFullTurn * mAnimFactor * seconds;
    // The last step is cut to what is left, so the pointer ends on the angle that LandingAngle
    // foresaw.
    if (AnimState == eTurntableState::Ending) turn = std::min(turn, mEndRotateLength);
    Indicator->GetTransform()->Rotate({0, 0, -turn});

    if (AnimState == eTurntableState::Starting) {
        if (mAnimFactor + seconds > SpeedLimit) AnimState = eTurntableState::Rotating;
        mAnimFactor = std::min(mAnimFactor + seconds, SpeedLimit);
    } else if (AnimState == eTurntableState::Rotating) {
        mAnimDurtime += seconds;
        // The pointer has already turned in this frame, so the test sees its new angle, and
        // slowing down starts with the next frame.
        if (MayBeginToStop()) AnimState = eTurntableState::Ending;
    } else {
        // The floor keeps the pointer moving until the whole length is used up; at speed zero it
        // would never arrive.
        mAnimFactor = std::max(mAnimFactor - seconds, kCreepSpeed);
        mEndRotateLength -= turn;
        if (mEndRotateLength <= 0) AnimOver();
    }
}

float UITurntableAnim::SectorAngle() const { return kFullTurn / static_cast<float>(ItemCount); }

float UITurntableAnim::LandingAngle() const {
    // Clockwise turning lowers z, hence the minus. With z at 300 and 1630 degrees to go, 1330
    // wraps to 250, which is in sector 4 of 6.
    const float angle = Repeat(mEndRotateLength - Indicator->GetTransform()->LocalEulerAngles().z, kFullTurn);
    // Sector 0 lies on both sides of zero. With 6 sectors, 330 and above become -30 and above, to
    // compare with its range of -25 to 25.
    return angle >= kFullTurn - SectorAngle() / 2 ? angle - kFullTurn : angle;
}

bool UITurntableAnim::MayBeginToStop() const {
    // An index of -1 means that no sector has been asked for yet. If a frame steps over the range,
    // a later turn gets another try.
    if (mAnimDurtime <= AnimDurtime || mSelectIndex < 0) return false;
    const float angle = LandingAngle();
    return angle >= static_cast<float>(mEndAngleRange.nMin) && angle <= static_cast<float>(mEndAngleRange.nMax);
}
