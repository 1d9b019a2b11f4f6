/*
 * Shows short animated words at places in the world, for state changes and for values from
 * protocol messages. The events subscribed to in Init lead to Show, which takes an item from the
 * pool, has a SetItem overload place and label it, and starts its clip. TweenOver then parks the
 * item and gives it back to the pool. A word is dropped, not queued, while words are hidden or no
 * item can be had.
 */
#include "hud/jumpword/JumpWord.h"

#include "assets/LoadStates.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "combat/CombatEvents.h"
#include "core/MessengerKeyDefine.h"
#include "engine/animation/AnimationPlayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Random.h"
#include "hud/jumpword/c_jumpwordtext.h"
#include "proto/WorldEnums.h"
#include "proto/kprotocol.pb.h"
#include "ui/ScreenInfo.h"
#include "ui/UIEvents.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"

namespace {

constexpr const char* kDefaultClip = "chacterAni_0";
/// Makes up for the offsets, which all lead to the right.
constexpr float kLeftShift = 70;

// The same key picks both the label and the animation: a state of value 3 gives "SELFSTATE_3" for
// the main player and "STATE_3" for others.
std::string KeyOf(NPC_STATE state, bool mainPlayer) {
    return Format(mainPlayer ? "SELFSTATE_{0}" : "STATE_{0}", Underlying(state));
}

NPC_FLYCHAR_TYPE TypeOf(const Kprotocol::KNPC_SYNC_FLYCHAR& data) { return static_cast<NPC_FLYCHAR_TYPE>(data.type()); }

Vector2 RandomOffset() { return {Random::Range(20, 100), Random::Range(80, 120)}; }

// Added after GetPosition has taken off kLeftShift, so an x of 60 ends up 10 left of the projected
// point and an x of 100 ends up 30 right of it.
Vector2 OffsetOf(NPC_FLYCHAR_TYPE type) {
    using enum NPC_FLYCHAR_TYPE;
    switch (type) {
        case HIT_NORMAL: return {100, Random::Range(120.0f, 150.0f)};
        case HIT_MISS:
        case HURT_MISS:
        case PET_HIT_NORMAL:
        case PET_HIT_DEADLY:
        case PET_HURT_NORMAL:
        case PET_HURT_DEADLY:
        case HIT_SHIELD:
        case HURT_SHIELD: return {60, 100};
        case INTO_FIGHT:
        case LEAVE_FIGHT: return {60, 160};
        default: return RandomOffset();
    }
}

}  // namespace

void JumpWord::Init(const Ref<UIInfo>&) {
    using namespace MessengerKeyDefine;
    mSubscriptions.Add<Ref<Npc>, NPC_STATE>(Key_JumpwordNpc_state, {this, &JumpWord::ShowNpcState});
    mSubscriptions.Add<Vector3, Kprotocol::KNPC_SYNC_FLYCHAR>(Key_JumpwordFlyChar, {this, &JumpWord::ShowFlyChar});
    mSubscriptions.Add<std::string, eLevelLoadState>(Key_LevelLoadState, {this, &JumpWord::OnSceneLoaded});
    // The cast picks the overload that takes a bool.
    mSubscriptions.Add<bool>(Key_HideMainUI, {this, static_cast<void (JumpWord::*)(bool)>(&JumpWord::HidePlaying)});
}

void JumpWord::ShowNpcState(const Ref<Npc>& npc, NPC_STATE state) {
    if (!npc) return;
    const bool mainPlayer = npc->IsMainPlayer();
    Show(KeyOf(state, mainPlayer), [&](const auto& item) { SetItem(state, item, npc->GetPosition(), mainPlayer); });
}

void JumpWord::ShowFlyChar(const Vector3& pos, const Kprotocol::KNPC_SYNC_FLYCHAR& data) {
    Show(EnumName(TypeOf(data)), [&](const auto& item) { SetItem(data, item, pos); });
}

void JumpWord::SetItem(NPC_STATE state, const Ref<JumpWordItem>& info, Vector3 showPos, bool mainPlayer) {
    info->GetTransform()->SetLocalPosition(GetPosition(showPos) + Vector3(RandomOffset(), 0));
    c_jumpwordtext::SetJumpwordLabel(KeyOf(state, mainPlayer), 0, info->label);
}

void JumpWord::SetItem(const Kprotocol::KNPC_SYNC_FLYCHAR& data, const Ref<JumpWordItem>& info, Vector3 showPos) {
    info->GetTransform()->SetLocalPosition(GetPosition(showPos) + Vector3(OffsetOf(TypeOf(data)), 0));
    c_jumpwordtext::SetJumpwordLabel(EnumName(TypeOf(data)), data.value(), info->label);
}

void JumpWord::Show(std::string_view type, const std::function<void(const Ref<JumpWordItem>&)>& fill) {
    const Ref<JumpWordItem> item = mIsHide ? nullptr : GetNewTemp();
    if (!item) return;
    Guarded("JumpWord", [&] {
        fill(item);
        // This leaves only the lambda; the item still goes back to the pool below.
        if (!item->jumpWordAnimation) return Log::Error("showItem find Animation");
        const std::string clip = c_jumpwordtext::GetJumpwordAnimation(type);
        item->playing = item->jumpWordAnimation->Play(clip.empty() ? kDefaultClip : clip);
    });
    // No clip's end will bring it back.
    if (!item->playing) TweenOver(item);
}

Ref<JumpWordItem> JumpWord::GetNewTemp() {
    const Ref<JumpWordItem> item = mPools.Take();
    if (item) item->Owner()->SetActive(true);
    return item;
}

// Gives null once kMaxItems exist. The callback set here is how an item whose clip has ended
// returns to the pool.
Ref<JumpWordItem> JumpWord::MakeItem() {
    if (mAllItem.Count() >= kMaxItems) return nullptr;
    const std::string name = Format("fly_{0:00}", Owner()->Children().Count());
    const auto item =
        UIBase::Instantiate(JumpwordTempItem->Owner(), GetTransform(), name)->GetComponent<JumpWordItem>();
    item->Init({this, &JumpWord::TweenOver});
    return mAllItem.Add(item);
}

// Moves the origin from the screen's corner to its centre, then scales. With a zoom of 1 and a
// width of 1920, a point at x 1000 gives 1000 - 960 - 70 = -30. Without a camera the result is the
// zero vector.
Vector3 JumpWord::GetPosition(Vector3 pos) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return {};
    const ScreenInfo& screen = ScreenInfo::Instance();
    const Vector3 point = camera->WorldToScreenPoint(pos);
    return {screen.mZoom * (point.x - screen.mScreenWidth() / 2) - kLeftShift,
            screen.mZoom * (point.y - screen.mScreenHeight() / 2), 0};
}

void JumpWord::TweenOver(const Ref<JumpWordItem>& item) {
    if (!item) return;
    item->playing = false;
    item->GetTransform()->SetLocalPosition(mIdlePos);
    mPools.Keep(item);
}

// The items are only moved out of the way. They still count as playing, and TweenOver puts them
// back in the pool later; doing so here as well would put them in twice.
void JumpWord::HidePlaying() {
    for (const Ref<JumpWordItem>& item : mAllItem)
        if (item->playing) item->GetTransform()->SetLocalPosition(mIdlePos);
}

// Showing again only lets new words through: those already parked are not moved back.
void JumpWord::HidePlaying(bool hide) {
    mIsHide = hide;
    if (hide) HidePlaying();
}

void JumpWord::OnSceneLoaded(const std::string&, eLevelLoadState state) {
    if (state == eLevelLoadState::SceneLoaded) HidePlaying();
}
