/*
 * Runs the window that lends widgets to the plates. In the phase before drawing, UpdatePosition
 * ranks the items, activates up to MaxHeadItemCount of them, places those and serves their waiting
 * requests. Items ask through the static callbacks of HeadItem, which are set while the window is
 * open, and their requests wait by item id in mWaitRequset. A widget goes from an Atlas through
 * mRequestWidgets to an item, and mWidgetDic remembers which Atlas gets it back.
 */
#include "hud/plates/UIHeadInfo.h"

#include "actors/AvatarMesh.h"
#include "actors/GameActor.h"
#include "base/Log.h"
#include "base/reflect/Enums.h"
#include "engine/render/Camera.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "hud/plates/HeadInfoEventProcess.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "widgets/WidgetSprite.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

using namespace HeadInfo;

namespace {

// One bit for each atlas type: three types would give 7. CheckWaitRequest has nothing left to try
// once its state equals this.
constexpr int32_t kAllAtlasesDry = (1 << Underlying(eAtlasType::Count)) - 1;

/// Where distances are measured from.
Vector3 Origin() {
    // Without a player or his actor, or while a passenger's seat is not known, distances are
    // measured from the zero point.
    const Ref<Npc> main = Player::me()->npc;
    if (!main || !main->actor) return {};
    if (main->GetRideMode() == emRIDEMODE::RM_MULTI_PASSENGER) return SeatOf(*main).value_or(Vector3());
    return main->actor->GetTransform()->Position();
}

/// The one who drives the shared mount that the player rides as a passenger, while he is known.
Ref<Npc> DriverOf(const Npc& player) {
    if (player.GetRideMode() != emRIDEMODE::RM_MULTI_PASSENGER) return nullptr;
    const auto driverId = static_cast<int32_t>(player.GetMutiRideData().dwDriverPlayerId);
    return NpcManager::Instance().GetNpc(PlayerManager::Instance().SearchInPlayerID(driverId));
}

/// A player's plate rises with a mount, and follows another body.
Vector3 PlayerOffset(const Npc& player) {
    // A changed body comes first, even on a mount, and falls back on the default when its type is
    // not found. A rider uses his own offset once his mount's mesh is ready; failing that, a
    // passenger takes his driver's.
    const NpcManager& npcs = NpcManager::Instance();
    if (player.changeTypeBackup) {
        if (const auto body = npcs.npcSetting->GetNpcResTypeInfo(player.changeTypeBackup->res))
            return body->npcNameOffest;
    } else if (player.IsRideHorse()) {
        if (const Ref<AvatarMesh> mount = player.actor->rideMesh(); mount && mount->IsReady())
            return player.RideTitleOffst;
        if (const Ref<Npc> driver = DriverOf(player)) return driver->RideTitleOffst;
    }
    return UIHeadInfo::PlayerTitleDefautOffset;
}

}  // namespace

void UIHeadInfo::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    mInstance = this;
    HeadItem::RequestUIFunc = {this, &UIHeadInfo::Request};
    HeadItem::DelRequestFunc = {this, &UIHeadInfo::DelRequest};
    HeadItem::WidgetsReturnFunc = {this, &UIHeadInfo::Release};
    InitAtlas();
    mSubscriptions.Add<bool>(MessengerKeyDefine::Key_HideMainUI, {this, &UIHeadInfo::HideUI});
    const auto isStatic = [](const AtlasInfo& entry) { return entry.AtlasType == eAtlasType::Static; };
    if (const AtlasInfo* sprites = mAtlasInfos.Find(isStatic))
        UIManager::SetTitleAtlas(sprites->Widget.Cast<WidgetSprite>()->Atlas());
    // Comes after the callbacks and the atlases, so that whatever the events set off finds them
    // ready.
    HeadInfoEventProcess::Instance().RegEvent();
    FrameLoop::AddSystem(FramePhase::BeforeDrawing, {this, &UIHeadInfo::PlaceAfterLateFrame});
}

void UIHeadInfo::CloseWindow() {
    UIBase::CloseWindow();
    // The items hold effects and bubbles, which belong to pools that outlast the window.
    for (const int32_t id : mHeadItemDic.Keys()) RemoveHeadItem(id);
    // The callbacks are emptied only now, because the items removed above return their widgets
    // through WidgetsReturnFunc.
    mInstance = nullptr;
    HeadItem::RequestUIFunc = {};
    HeadItem::DelRequestFunc = {};
    HeadItem::WidgetsReturnFunc = {};
    mSubscriptions.RemoveAll();
    HeadInfoEventProcess::Instance().UnRegEvent();
    FrameLoop::RemoveSystem(FramePhase::BeforeDrawing, {this, &UIHeadInfo::PlaceAfterLateFrame});
}

void UIHeadInfo::InitAtlas() {
    for (const AtlasBindHeadInfoType& binding : mBindInfo) {
        List<Ref<Atlas>> atlases;
        for (const AtlasInfo& entry : mAtlasInfos)
            if (entry.AtlasType == binding.AtlasType) atlases.Add(New<Atlas>())->Init(entry);
        // The kinds of one binding share the same Atlas objects, and so compete for the same idle
        // widgets.
        for (const Kind kind : binding.BindInfoTypes) {
            mAtlasDic.Set(kind, atlases);
            mHeadInfoType2AtlasType.Set(kind, binding.AtlasType);
        }
        mAtlasList.AddRange(atlases);
    }
}

void UIHeadInfo::PlaceAfterLateFrame() {
    if (IsActiveAndEnabled()) UpdatePosition();
}

void UIHeadInfo::UpdatePosition() {
    static constexpr auto IsShown = [](const Item& item) { return item->IsActive; };
    if (mHideUI || mHeadItemDic.IsEmpty()) return;
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    const Vector3 origin = Origin();
    const float time = Time::Now();
    for (const auto& [id, item] : mHeadItemDic) {
        if (item->SceneTrans)
            Guarded("UIHeadInfo", [&, &ranked = item] { Rank(ranked, origin); });
        else
            RemoveHeadItem(id);
    }
    // Lives for one pass over the items and gathers the atlas types found dry, so that later items
    // do not search them again in this frame.
    int32_t state = 0;
    for (int32_t rank = 0; mHeadItemOptimizeQueue.Count() > 0; ++rank) {
        // Past the shown ones, each is deactivated in its turn: when none is active, no turn does anything.
        if (rank == MaxHeadItemCount && std::ranges::none_of(mHeadItemOptimizeQueue.Items(), IsShown)) {
            // If the maximum were 20 with 50 items ranked, the last 30 would be dropped here at
            // one stroke. The queue must end empty, since the next frame pushes the items again.
            mHeadItemOptimizeQueue.Clear();
            break;
        }
        const Item item = mHeadItemOptimizeQueue.Pop();
        Guarded("UIHeadInfo", [&] {
            item->SetActive(rank < MaxHeadItemCount);
            if (!item->IsActive) return;
            item->UpdatePosition(GetTransform(), origin, camera, UIManager::Instance().UICamera, time);
            CheckWaitRequest(item, state);
        });
    }
}

void UIHeadInfo::Rank(const Item& item, Vector3 origin) {
    if (const Ref<Npc> npc = item->TargetNpc()) {
        const bool isPlayer = npc->kind == NpcKind::Player;
        // An item hidden here does not enter the queue, and so takes no place from another plate.
        // A dead player keeps his plate; a dead npc of another kind does not.
        if (isPlayer ? npc->IsInBiaoCheState() : npc->IsDead()) return item->SetActive(false);
        if (isPlayer) {
            item->SetHeadItemOffset(PlayerOffset(*npc));
            // Both riders' plates stand at the same height over one saddle, so the passenger's stands on the
            // driver's, where each can be read.
            const Ref<Npc> driver = DriverOf(*npc);
            const Item under =
                driver && driver->actor ? GetHeadItem(driver->actor->GetTransform()->InstanceId()) : nullptr;
            item->SetLift(under ? static_cast<float>(under->StackHeight()) : 0);
        }
    }
    // The distance is renewed before the push, so that the item is queued with this frame's value.
    item->UpdateMagnitude(origin);
    mHeadItemOptimizeQueue.Push(item);
}

void UIHeadInfo::OnFixedStep() {
    const float now = Time::Now();
    if (now - mLastIdleCheckTime <= mIdleCheckInterval) return;
    mLastIdleCheckTime = now + mIdleCheckInterval;
    for (const Ref<Atlas>& atlas : mAtlasList) {
        const float idleSince = atlas->AtlasIdleTime();
        // An idle time of 0 counts as not idle. With a limit of 30, an atlas idle since 100 is
        // cleared at the first check past 130, unless it is resident.
        if (!atlas->Info().IsResident && idleSince > 0 && now - idleSince > mIdleMaxTime) atlas->Clear();
    }
}

void UIHeadInfo::HideUI(bool hide) {
    mHideUI = hide;
    // Only the panels are switched off. UpdatePosition returns early meanwhile, so it neither
    // moves nor deactivates the items until the panels show again.
    for (const Ref<Atlas>& atlas : mAtlasList) atlas->Info().Panel->Owner()->SetActive(!hide);
}

void UIHeadInfo::Request(int32_t id, Kind kind) {
    List<Kind>* waiting = mWaitRequset.Find(id);
    if (!waiting) waiting = &mWaitRequset.Add(id, SpawnHashSet());
    if (!waiting->Contains(kind)) waiting->Add(kind);
}

void UIHeadInfo::DelRequest(int32_t id, Kind kind) {
    List<Kind>* waiting = mWaitRequset.Find(id);
    // The entry goes with its last kind, so that no id is left waiting for nothing.
    if (waiting && waiting->Remove(kind) && waiting->IsEmpty()) DropRequests(id);
}

void UIHeadInfo::DropRequests(int32_t id) {
    if (List<Kind>* waiting = mWaitRequset.Find(id)) DespawnHashSet(std::move(*waiting));
    mWaitRequset.Remove(id);
}

void UIHeadInfo::DespawnHashSet(List<Kind> set) {
    set.Clear();
    mHashSetIdlePool.Enqueue(std::move(set));
}

void UIHeadInfo::CheckWaitRequest(const Item& item, int32_t& state) {
    const List<Kind>* waiting = mWaitRequset.Find(item->Id);
    if (state == kAllAtlasesDry || !waiting) return;
    const bool playerSelf = item->TargetVal == Player::me()->npc;
    mWaitRequsetTypeCacheList.Clear();
    for (const Kind kind : *waiting) {
        const eAtlasType* type = mHeadInfoType2AtlasType.Find(kind);
        if (!type) continue;
        const int32_t mask = 1 << Underlying(*type);
        if (state & mask) continue;
        if (const Ref<Atlas> atlas = RequestAtlas(kind, RequestWidgetCount(kind), playerSelf)) {
            AddHeadItemWidget(item, atlas, kind);
            mWaitRequsetTypeCacheList.Add(kind);
        } else {
            // One failure closes the type to the rest of this pass, even for a kind that needs
            // fewer widgets. The kind keeps waiting and can be tried again next frame.
            state |= mask;
        }
    }
    // Done after the loop, because DelRequest changes the list that the loop walks and may drop it
    // altogether.
    for (const Kind served : mWaitRequsetTypeCacheList) DelRequest(item->Id, served);
}

// All the widgets must come from one atlas with enough idle ones. The player's own plate tries the
// reserved atlases first and then the common ones; other plates never get a reserved one.
Ref<Atlas> UIHeadInfo::RequestAtlas(Kind kind, int32_t count, bool playerSelf) const {
    const List<Ref<Atlas>>* atlases = mAtlasDic.Find(kind);
    if (!atlases) return nullptr;
    const auto firstWithRoom = [&](bool reserved) {
        return atlases->Find([&](const Ref<Atlas>& atlas) {
            return atlas->Info().IsUseForPlayerSelf == reserved && atlas->HasIdleWidget(count);
        });
    };
    const Ref<Atlas>* found = playerSelf ? firstWithRoom(true) : nullptr;
    if (!found) found = firstWithRoom(false);
    return found ? *found : nullptr;
}

void UIHeadInfo::AddHeadItemWidget(const Item& item, const Ref<Atlas>& atlas, Kind kind) {
    if (item->HasWidget(kind))
        return Log::Error("repeat add widget:{0} to {1}", EnumName(kind), item->SceneTrans->Name());
    GetWidgets(atlas, RequestWidgetCount(kind));
    if (IsBar(kind)) {
        // After sorting, the first widget carries the others: as its children at position zero,
        // they follow wherever it is placed.
        std::ranges::sort(mRequestWidgets.Span(), WidgetsSort);
        for (const Ref<Widget>& behind : mRequestWidgets.Span().subspan(1)) {
            behind->Owner()->SetParent(mRequestWidgets.First()->Owner(), Keep::Local);
            behind->GetTransform()->SetLocalPosition({});
        }
    }
    SetWidgets(item, kind);
}

// The atlas must have that many idle widgets, which RequestAtlas has checked. Each is noted in
// mWidgetDic, where Release looks for its way back. The next call overwrites the shared list.
void UIHeadInfo::GetWidgets(const Ref<Atlas>& atlas, int32_t count) {
    mRequestWidgets.Clear();
    while (mRequestWidgets.Count() < count)
        mWidgetDic.Set(mRequestWidgets.Add(atlas->GetWidget())->InstanceId(), atlas);
}

void UIHeadInfo::SetWidgets(const Item& item, Kind kind) {
    if (!item->SetWidgets(kind, mRequestWidgets)) Release(mRequestWidgets);
}

void UIHeadInfo::Release(const List<Ref<Widget>>& widgets) {
    for (const Ref<Widget>& widget : widgets) {
        if (const Ref<Atlas> atlas = mWidgetDic.GetOr(widget->InstanceId())) {
            atlas->ReturnWidget(widget);
            // With the record gone, a second return of the same widget ends in the warning and not
            // in the atlas.
            mWidgetDic.Remove(widget->InstanceId());
        } else {
            Log::Warning("widget:{0} has not recorded", widget->Name());
        }
    }
}

bool UIHeadInfo::AddWidgetImmediately(const Item& item, Kind kind) {
    if (item->HasWidget(kind)) return true;
    // Only the common atlases are tried, and without room the item is left untouched.
    const Ref<Atlas> atlas = RequestAtlas(kind, RequestWidgetCount(kind), false);
    if (!atlas) return false;
    item->AddOrUpdateWidgetInfo(kind);
    // Follows AddOrUpdateWidgetInfo, so that a request which that call may make is withdrawn too
    // and CheckWaitRequest does not serve the kind again.
    DelRequest(item->Id, kind);
    GetWidgets(atlas, RequestWidgetCount(kind));
    SetWidgets(item, kind);
    return true;
}

// A known id gives the same item again. A new one needs its Init before the next UpdatePosition,
// which removes items without a SceneTrans.
Ref<HeadItem> UIHeadInfo::AddHeadItem(int32_t id) {
    Item& item = mHeadItemDic.GetOrAdd(id);
    if (!item) item = CSPool<HeadItem>::GetInstance().Spawn();
    return item;
}

void UIHeadInfo::RemoveHeadItem(int32_t id) {
    DropRequests(id);
    const Item item = GetHeadItem(id);
    if (mHeadItemDic.Remove(id)) CSPool<HeadItem>::GetInstance().Despawn(item);
}

// A copy of the entries, so a caller may add or remove items while walking it. The next call
// refills the same list.
const List<Ref<HeadItem>>& UIHeadInfo::GetAllHeadItems() {
    mHeadItemList.Clear();
    for (const auto& [id, item] : mHeadItemDic) mHeadItemList.Add(item);
    return mHeadItemList;
}
