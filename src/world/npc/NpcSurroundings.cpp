/*
 * Fits a character into its surroundings: its size, the cart named in mBiaoCheData, the guide
 * effect, music, camera, and its fight and area settings. The Process methods run once a tick from
 * FixedUpdate, and those for the guide effect and the camera act for the main player alone. The
 * setters for fight mode, defence, areas and talk target store their value and announce it through
 * Messenger, some of them only when it has changed.
 */
#include "actors/GameActor.h"
#include "combat/states/StateEffectManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "map/audio/AudioManager.h"
#include "map/camera/GameCameraMgr.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcTemplate.h"

namespace {

constexpr int32_t kGuideEffect = 19;
/// Bands of `optimizePrority`: music plays within 15 units, and is stopped within 25.
constexpr int32_t kMusicStopsAt = 2000;
// From here on ProcessBGM makes no call, so a distant character does not interfere with music that
// another may be playing.
constexpr int32_t kMusicIsLeftAloneAt = 3000;

float FromPercent(int32_t percent) { return static_cast<float>(percent) / 100; }

}  // namespace

void Npc::SetTargetScale(int32_t nScale, int32_t nSpeed) {
    // An unchanged target returns here, so passing a new speed alone has no effect.
    if (FromPercent(nScale) == mTargetScale) return;
    mTargetScale = FromPercent(nScale);
    // The speed arrives as percent per server frame and is kept per second; ProcessScale turns it
    // back. At 5, growing from 1 to 1.5 takes about ten ticks.
    mScaleSpeed = FromPercent(nSpeed) * GameUtils::FramePerSecondInServer;
}

void Npc::SetCurScale(int32_t nScale) { mCurScale = FromPercent(nScale); }

void Npc::ProcessScale() {
    if (mScaleSpeed == 0 || mCurScale == mTargetScale) return;
    mCurScale += GameUtils::SecondPerFrameInServer * mScaleSpeed;
    // The clamp lands exactly on the target, which lets the equality test below end the scaling.
    // The sign of the speed has to match the direction: a positive speed with a smaller target
    // jumps there in one step.
    mCurScale = mScaleSpeed > 0 ? std::min(mCurScale, mTargetScale) : std::max(mCurScale, mTargetScale);
    Zoom(mCurScale);
    if (mCurScale == mTargetScale) mScaleSpeed = 0;
}

Ref<Npc> Npc::LivingCart() const {
    if (mBiaoCheData.CallBiaoCheId == 0) return nullptr;
    const Ref<Npc> cart = NpcManager::Instance().GetNpc(mBiaoCheData.CallBiaoCheId);
    return cart && !cart->IsDead() ? cart : nullptr;
}

void Npc::SetBiaoCheData(NPC_BiaoCheData data) {
    // The former cart is halted before the data is overwritten, since LivingCart finds it by the
    // id held there.
    if (const Ref<Npc> cart = LivingCart()) {
        cart->actor->Stand();
        cart->actor->SetFloat(eActorAnimatorParam::Speed, 0);
    }
    mBiaoCheData = data;
}

void Npc::ProcessBiaoCheState() {
    if (mBiaoCheData.CallBiaoCheId == 0) return;
    // A NeedCalclateBound of 0 is passed on as true once, on the first tick that finds the cart,
    // and becomes 1 in doing so.
    if (const Ref<Npc> cart = NpcManager::Instance().GetNpc(mBiaoCheData.CallBiaoCheId))
        cart->actor->SetBiaoCheOwner(actor, std::exchange(mBiaoCheData.NeedCalclateBound, 1) == 0);
}

void Npc::ProcessGuidEffect() {
    if (!IsMainPlayer()) return;
    if (doing == NPC_DOING::do_run && !IsRideHorse())
        StateEffectManager::Instance().ShowGuidEffectOn(kGuideEffect, this);
    else
        StateEffectManager::Instance().HideGuidEffectOn();
}

void Npc::ProcessBGM() {
    if (!templateData || templateData->nBgmId == 0) return;
    if (optimizePrority < kMusicStopsAt)
        AudioManager::Instance().Play(templateData->nBgmId, KE_AUDIO_PLAYTYPE::emAUDIO_PLAYTYPE_NONE);
    else if (optimizePrority < kMusicIsLeftAloneAt)
        AudioManager::Instance().StopByTemplateId(templateData->nBgmId);
}

void Npc::ProcessCamera() {
    if (!IsMainPlayer()) return;
    Ref<Transform> target;
    Vector3 offset;
    GameCameraMgr& camera = GameCameraMgr::Instance();
    // The offset is set only together with a new target; while the target stays the same, a
    // different offset is not passed on.
    if (!actor->CalcCameraLookTarget(target, offset) || camera.Target() == target) return;
    camera.AttachTarget(target);
    camera.SetAttachTargetOffset(offset);
}

void Npc::SetFightModeType(FightModeType type, bool isMainPlayer) {
    if (std::exchange(fightModeType, type) != type && isMainPlayer)
        Messenger<>::Broadcast(MessengerKeyDefine::Key_RefreshFightMode);
}

void Npc::ChangeFightState(NpcFightState state) {
    fightState = state;
    actor->MarkFightState(state == NpcFightState::eNFS_FIGHT, std::numeric_limits<float>::max());
}

void Npc::SetDefenseState(int32_t state) {
    if (std::exchange(defenseState, state) != state)
        Messenger<Ref<Npc>>::Broadcast(MessengerKeyDefine::Key_NpcFightModeChange, this);
}

void Npc::ChangeSafeAreaState(uint32_t state) {
    // A first report of 0 is not announced as leaving, because no earlier area was known. This
    // message goes out before safeAreaState changes, the state broadcast after it.
    if (IsMainPlayer() && (state != 0 || safeAreaState != kUnknownSafeArea)) {
        Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_MapChangeMsg,
                                          StringsMgr::Get(state != 0 ? "PlayerEnterSafeArea" : "PlayerLeaveSafeArea"));
    }
    safeAreaState = state;
    if (IsMainPlayer()) Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_SafeAreaStateChange, state);
}

void Npc::ChangeWarAreaState(uint32_t state) {
    warAreaState = state;
    if (IsMainPlayer()) Messenger<int32_t>::Broadcast(MessengerKeyDefine::Key_WarAreaStateChange, state);
}

void Npc::SetTargetTallkNpcID(uint32_t targetTallkNpcID) {
    // The new id is stored before the broadcast, so a listener that reads TargetTallkNpcID finds
    // the new value.
    if (std::exchange(TargetTallkNpcID, targetTallkNpcID) != targetTallkNpcID)
        Messenger<>::Broadcast(MessengerKeyDefine::Key_TargetTallkNpcIDChanged);
}
