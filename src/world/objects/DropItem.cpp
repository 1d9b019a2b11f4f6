/*
 * Moves a dropped item through its states, from the throw to the ground, on to its picker and back
 * to the pool. `Init` prepares a pooled instance and asks for the first state; `SetState` only
 * notes the next one, which `OnFrame` enters before it steps, so one frame enters at most one
 * state. The steps share `mTimer`, set back to zero at each entry, and three effect handles that
 * may be null. `Release` ends the cycle and clears what the next use must not find.
 */
#include "world/objects/DropItem.h"

#include "assets/InstancePool.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/values/ItemDefine.h"
#include "engine/scene/Random.h"
#include "map/audio/AudioManager.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/objects/Obj.h"
#include "world/player/Player.h"

namespace {

using StateEffect = StateEffectManager::StateEffect;

constexpr Vector3 kAboveGround{0, 0.1f, 0};

constexpr float kThrowSeconds = 0.8f;
constexpr float kThrowDistance = 1.5f;
constexpr Vector3 kThrowLift{0, 0.5f, 0};
constexpr float kThrowHeight = 2.5f;
// These two count throw times: it grows to its size in a tenth of one, and counts as lying after three.
constexpr float kGrowthRate = 10;
constexpr float kSettled = 3;

constexpr float kFlightSpeed = 10;
constexpr Vector3 kPickerChest{0, 0.7f, 0};
constexpr float kArrivalDistance = 0.5f;
constexpr float kVanishSeconds = 0.5f;

// An empty name yields null, which `Bind`, `Show` and `GiveBack` all accept. The loaded object is
// switched off on arrival, so nothing is seen until `Show` turns it on.
Ref<StateEffect> RequestEffect(const std::string& bundle, const std::string& name) {
    if (name.empty()) return nullptr;
    const Ref<StateEffect> effect = CSPool<StateEffect>::GetInstance().Spawn();
    effect->bindActive = effect->bindRotate = true;
    effect->holder = InstancePool::Instance().Request(
        bundle, name, [](const Ref<InstanceHolder>& holder) { holder->RequestObj->SetActive(false); });
    return effect;
}

void Bind(const Ref<StateEffect>& effect, const Ref<Transform>& object, Vector3 offset = {}) {
    if (!effect) return;
    effect->bindObject = object->Owner();
    effect->bindOffset = offset;
}

void Show(const Ref<StateEffect>& effect, bool show) {
    if (!effect || !effect->holder->RequestObj) return;
    effect->holder->RequestObj->SetActive(show);
    effect->Update();
}

// Empties the caller's handle too, so a second call does nothing and a later `Show` finds null.
void GiveBack(Ref<StateEffect>& effect) {
    if (effect) CSPool<StateEffect>::GetInstance().Despawn(std::exchange(effect, nullptr));
}

void PlaySound(int32_t audioId) {
    if (audioId > 0) AudioManager::Instance().Play(audioId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_SKILL_OTHER);
}

Vector3 RandomInsideUnitSphere() {
    Vector3 point;
    do point = {Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    while (SquaredLength(point) > 1);
    return point;
}

}  // namespace

// Counts the colour thresholds that `q` has reached: with none it is 0, with only Green and Blue
// 2, with all six 6.
int32_t DropItem::GetIndexByQuality(int32_t q) {
    using enum PropQuality;
    constexpr std::array kFirstOfColour{Green, Blue, Purple, Orange, Red1, Gold1};
    return static_cast<int32_t>(
        std::ranges::count_if(kFirstOfColour, [q](PropQuality first) { return q >= Underlying(first); }));
}

void DropItem::OnCreate() {
    if (!model) return;
    modelPos = model->GetTransform()->LocalPosition();
    mModelScaleInit = model->GetTransform()->LocalScale();
}

void DropItem::Init(const Ref<Obj>& obj, const Ref<InstanceHolder>& holder, const Ref<Transform>& dropTrans) {
    dropItemHolder = holder;
    mDropObj = obj;
    SetName(Format("[{0}]{1}[-]", Format("{0:X8}", obj->itemInfo.dwNameColor), obj->itemInfo.szName));
    mPlayBornEffect = mPlayFlyEffect = mPlayVanishEffect = false;
    mIsAutoPick = mIsVanishDone = mIsOnGround = false;
    // A reused instance may still stand at Vanish. Back at None, it differs from the Drop asked
    // for below, which therefore gets entered.
    mCurState = mNextState = eState::None;

    const std::string colour = ToText(GetIndexByQuality(obj->itemInfo.quality));
    mBornEffect = RequestEffect(bornEffectAb + colour, bornEffectName + colour);
    mVanishEffect = RequestEffect(vanishEffectAb, vanishEffectName);
    mFlyEffect = RequestEffect(flyEffectAb, flyEffectName);
    if (model) model->SetActive(true);
    DoDrop(dropTrans);
    Messenger<Ref<Transform>>::Broadcast(MessengerKeyDefine::Key_AddDropItemName, GetTransform());
}

// The throw begins 1.5 units from its source towards the player's character and half a unit up,
// and ends at the resting point, not at the player.
void DropItem::DoDrop(const Ref<Transform>& dropTrans) {
    mDropPos = mDropObj->GroundPoint() + kAboveGround;
    const Ref<Npc> main = Player::me()->npc;
    const Vector3 toPlayer = main ? Flattened(main->GetPosition() - mDropPos) : Vector3();
    const Vector3 start = dropTrans ? dropTrans->Position() : mDropPos;
    GetTransform()->SetPosition(start);
    mDropStart = start + Normalized(toPlayer) * kThrowDistance + kThrowLift;
    SetState(eState::Drop);
}

// Before the drop lies, the wish is only noted; `StepGround` acts on it in the frame after it has
// marked the drop as lying.
void DropItem::FlyToActor(const Ref<Transform>& pickTrans) {
    mPickTrans = pickTrans;
    if (mIsOnGround)
        SetState(eState::FlyToTarget);
    else
        mIsAutoPick = true;
}

// Works from the model's first scale, not its present one, so repeated calls don't multiply up.
void DropItem::SetModelScalar(float scalar) {
    if (model) model->GetTransform()->SetLocalScale(mModelScaleInit * scalar);
}

void DropItem::OnFrame() {
    if (mNextState != mCurState) EnterState();
    mTimer += Time::Delta();
    switch (mCurState) {
        case eState::None: break;
        case eState::Drop: StepThrow(); break;
        case eState::OnGround: StepGround(); break;
        case eState::FlyToTarget: StepFlight(); break;
        case eState::Vanish: StepVanish(); break;
    }
    // The beam is set both ways, as it must go out when the flight begins. The other two are only
    // ever turned on here, and end by being given back.
    Show(mBornEffect, mPlayBornEffect);
    if (mPlayVanishEffect) Show(mVanishEffect, true);
    if (mPlayFlyEffect) Show(mFlyEffect, true);
}

void DropItem::EnterState() {
    mCurState = mNextState;
    mTimer = 0;
    switch (mCurState) {
        case eState::None: return;
        case eState::Drop: return EnterThrow();
        case eState::OnGround: PlaySound(landAudioId); return SetModelScalar(1);
        case eState::FlyToTarget:
            Bind(mFlyEffect, GetTransform());
            mPlayFlyEffect = true;
            mPlayBornEffect = false;
            // `Release` sends the same message again, for drops that vanish without a flight, so
            // listeners can get it twice for one drop.
            return Messenger<Ref<Transform>>::Broadcast(MessengerKeyDefine::Key_RemoveDropItemName, GetTransform());
        case eState::Vanish:
            Bind(mVanishEffect, mPickTrans ? mPickTrans : GetTransform(), kUp);
            mPlayVanishEffect = true;
            return PlaySound(vanishAudioId);
    }
}

void DropItem::EnterThrow() {
    Bind(mBornEffect, GetTransform());
    PlaySound(dropAudioId);
    // Thrown from its own resting point at height 0.1, the drop starts at 0.6, reaches 3.1 after
    // 0.36 seconds and is back at 0.1 after 0.8.
    mDropHeightCurve.keys = {{0, mDropStart.y, 9.1f, 9.1f},
                             {0.45f, mDropStart.y + kThrowHeight, -0.111f, -0.111f},
                             {1, mDropPos.y, -12.657f, -12.657f}};
    // Whole turns bring the model back to the angle it began with.
    const int32_t turns = Random::Range(3, 5);
    mDropRotCurve.keys = {{0, 0}, {1, 360.0f * static_cast<float>(turns)}};
    // The random part is at most 0.5 long against a unit vector, so the sum can't be zero and the
    // axis stays within 30 degrees of `kRight`.
    mModelDropRotateAxis = Normalized(RandomInsideUnitSphere() * 0.5f + kRight);
}

// Progress runs on past the landing at 1 up to 3, which is 2.4 seconds in, before the state
// changes. After 0.04 seconds it is 0.05, and the model has half its size.
void DropItem::StepThrow() {
    const float progress = mTimer / kThrowSeconds;
    if (model && isDropRotate)
        model->GetTransform()->SetRotation(AngleAxis(mDropRotCurve.Evaluate(progress), mModelDropRotateAxis));
    SetModelScalar(std::min(progress * kGrowthRate, 1.0f));
    if (progress >= kSettled) return SetState(eState::OnGround);

    const Vector3 point = Lerp(mDropStart, mDropPos, progress);
    GetTransform()->SetPosition({point.x, mDropHeightCurve.Evaluate(progress), point.z});
    if (progress >= 1) mPlayBornEffect = true;
}

void DropItem::StepGround() {
    if (onGroundJumpTime > 0 && model) {
        const float progress = mTimer / onGroundJumpTime;
        Transform& body = *model->GetTransform();
        // Keeps x and z but replaces the height, so the model's own resting height is lost until
        // `Release` puts `modelPos` back.
        body.SetLocalPosition(Flattened(body.LocalPosition()) + kUp * onGroundJumpHeightCurve.Evaluate(progress));
        body.SetLocalEulerAngles({0, 0, onGroundJumpRotateCurve.Evaluate(progress)});
        SetModelScalar(1);
    }
    if (!mIsOnGround) {
        GetTransform()->SetPosition(GameUtils::ToFixPosition(GetTransform()->Position(), GameUtils::kWalkableArea) +
                                    kAboveGround);
        mIsOnGround = true;
    } else if (mIsAutoPick) {
        SetState(eState::FlyToTarget);
    }
}

void DropItem::StepFlight() {
    if (!mPickTrans) return DoVanish();
    const Vector3 place = GetTransform()->Position();
    const Vector3 goal = mPickTrans->Position() + kPickerChest;
    // It stops at its goal: in long frames it would otherwise swing past it for ever.
    GetTransform()->SetPosition(MoveTowards(place, goal, Time::Delta() * kFlightSpeed));
    if (model) model->SetActive(false);
    // Measured from the place before the move: with steps of 1 unit, a drop 1.2 away moves to 0.2
    // and flies on, and only the next frame counts it as arrived.
    if (glm::distance(place, goal) > kArrivalDistance) return;
    DoVanish();
    GiveBack(mFlyEffect);
}

void DropItem::StepVanish() {
    // The flag is touched only once the time is up, and keeps later frames from releasing again.
    if (mTimer > kVanishSeconds && !std::exchange(mIsVanishDone, true)) Release();
}

void DropItem::Release() {
    Messenger<Ref<Transform>>::Broadcast(MessengerKeyDefine::Key_RemoveDropItemName, GetTransform());
    for (Effect* effect : {&mBornEffect, &mVanishEffect, &mFlyEffect}) GiveBack(*effect);
    mDropObj = nullptr;
    mPickTrans = nullptr;
    if (!dropItemHolder) return;
    if (model) model->GetTransform()->SetLocalPosition(modelPos);
    std::exchange(dropItemHolder, nullptr)->Release();
}
