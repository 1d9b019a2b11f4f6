// The table of head frames, and the pool of their instances.

#include "assets/ResourceManager.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "hud/portraits/HeadFrameSettingData.h"
#include "hud/portraits/HeadPortraitMgr.h"
#include "world/player/Player.h"

namespace {

constexpr float kParkingDistance = 10000;

/// Tables can load before the component exists, and without it.
Dictionary<int32_t, Ref<HeadFrameSettingData>>& FrameSettings() {
    return Immortal<Dictionary<int32_t, Ref<HeadFrameSettingData>>>();
}

/// The columns of the table of frames, found once for the table.
struct FrameColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn item = Find("GDPL"), cost = Find("Cost"), id = Find("FrameId"), resName = Find("FrameResName"),
              name = Find("FrameName"), description = Find("FrameDescription"), initialState = Find("InitialState"),
              validTime = Find("BuyValidTime");
};

Ref<HeadFrameSettingData> ReadFrame(const TabRow& row, const FrameColumns& columns) {
    const std::optional<ItemIndex> item = ItemIndex::CreateNew(row.String(columns.item));
    const List<std::string> cost = Text::Split(row.Text(columns.cost), ',');
    if (!item || cost.Count() < 2) throw FormatError(Format("Row {0} has no item or no cost", row.Number()));

    const auto frame = New<HeadFrameSettingData>();
    frame->HeadFrameId = row.Int(columns.id);
    frame->ResName = row.String(columns.resName);
    frame->FrameName = row.String(columns.name);
    frame->FrameItemIndex = *item;
    frame->CostCurrency = static_cast<eCurrencyType>(Parse<int32_t>(cost[0]));
    frame->Cost = Parse<int32_t>(cost[1]);
    frame->Description = row.String(columns.description);
    frame->InitialState = row.Int(columns.initialState) > 0;
    frame->BuyValidTime = row.Int(columns.validTime);
    return frame;
}

}  // namespace

bool HeadFrameSettingData::IsObtain() const {
    return InitialState || Player::me()->GetTaskValue(HeadPortraitMgr::FrameGroupId, HeadFrameId) > 0;
}

bool HeadFrameSettingData::IsUsing() const {
    const int32_t own = HeadPortraitMgr::Instance().MyHeadFrameId();
    return own == HeadFrameId || (own == 0 && HeadFrameId == HeadPortraitMgr::DefaultHeadFrameId);
}

void HeadPortraitMgr::LoadHeadFrameSetting(std::string_view /*config*/, ByteView data) {
    const TabFileEx table(data);
    const FrameColumns columns(table);
    for (const TabRow& row : table.Rows()) {
        const Ref<HeadFrameSettingData> frame = ReadFrame(row, columns);
        FrameSettings().Set(frame->HeadFrameId, frame);
    }
}

List<Ref<HeadFrameSettingData>> HeadPortraitMgr::GetAllHeadFrame() const { return FrameSettings().Values(); }

Ref<HeadFrameSettingData> HeadPortraitMgr::GetHeadFrameInfo(int32_t headFrameId) const {
    return FrameSettings().GetOr(headFrameId);
}

void HeadPortraitMgr::LoadHeadFrameBundle() {
    const Ref<HeadPortraitMgr> self = this;
    ResourceManager::Instance().LoadAllAssets(
        HeadFrameAbName, eAssetLoadQueue::Normal, self,
        [self](std::string_view name, const Ref<Bundle>& bundle) { self->OnHeadFrameResLoaded(name, bundle, {}); });
}

void HeadPortraitMgr::OnHeadFrameResLoaded(std::string_view bundleName, const Ref<Bundle>& bundle,
                                           const List<Ref<EngineObject>>& objects) {
    if (!mHeadFrameTemplates.Take(bundle, objects)) Log::Error("not find head frame : {0}", bundleName);
}

Ref<SceneObject> HeadPortraitMgr::LoadHeadFrameRes(const std::string& frameResName) {
    return mHeadFrameTemplates.NewCopy(frameResName);
}

Ref<SceneObject> HeadPortraitMgr::LoadHeadFrameRes(int32_t headFrameId) {
    const Ref<HeadFrameSettingData> frame = GetHeadFrameInfo(headFrameId);
    return frame ? LoadHeadFrameRes(frame->ResName) : nullptr;
}

int32_t HeadPortraitMgr::FrameOf(const std::string& playerName) const {
    const Ref<HeadPortraitData> record = GetPortraitData(playerName);
    return record ? std::max(record->HeadFrameId, DefaultHeadFrameId) : DefaultHeadFrameId;
}

Ref<SceneObject> HeadPortraitMgr::GetHeadFrameRes(int32_t headFrameId) {
    for (List<HeadFrameIdleInfo>* idle = mFrameIdlePool.Find(headFrameId); idle && !idle->IsEmpty();)
        if (const Ref<SceneObject> oldest = idle->TakeAt(0).HeadFrameObj) return oldest;

    const Ref<SceneObject> frame = LoadHeadFrameRes(headFrameId);
    if (!frame) {
        Log::Error("not find head frame Id:{0}", headFrameId);
        return SceneObject::Create("headframe");
    }
    mFramePool.Add(frame, headFrameId);
    return frame;
}

void HeadPortraitMgr::ReleaseHeadFrameRes(const Ref<SceneObject>& headFrameObj) {
    if (!headFrameObj) return;
    if (mIsBeingDestroyed || !mFramePool.ContainsKey(headFrameObj)) return DestroyLater(headFrameObj);
    headFrameObj->SetActive(false);
    headFrameObj->SetParent(Owner(), Keep::Local);
    headFrameObj->GetTransform()->SetLocalPosition(Vector3(kParkingDistance));
    mFrameIdlePool.GetOrAdd(mFramePool[headFrameObj]).Add({headFrameObj, Time::Now()});
}

bool HeadPortraitMgr::IsSameHeadFrame(const Ref<SceneObject>& headFrameObj, int32_t targetFrameId) const {
    const int32_t* frameId = headFrameObj ? mFramePool.Find(headFrameObj) : nullptr;
    return frameId && *frameId == targetFrameId;
}

void HeadPortraitMgr::DestroyImmediateHeadFrameRes(const Ref<SceneObject>& headPortraitObj) {
    mFramePool.Remove(headPortraitObj);
    if (headPortraitObj) DestroyNow(headPortraitObj);
}

Dictionary<int32_t, List<Ref<SceneObject>>> HeadPortraitMgr::GetUsedHeadFrames() const {
    Dictionary<int32_t, List<Ref<SceneObject>>> used;
    for (const auto& entry : mFramePool) {
        const Ref<SceneObject>& frame = entry.first;
        const List<HeadFrameIdleInfo>* idle = mFrameIdlePool.Find(entry.second);
        const bool isIdle = idle && idle->Any([&](const auto& info) { return info.HeadFrameObj == frame; });
        if (frame && !isIdle) used.GetOrAdd(entry.second).Add(frame);
    }
    return used;
}

void HeadPortraitMgr::SweepFrames() {
    if (Time::Now() - mHeadFrameLastCheckTime <= mHeadFrameIntervalCheckTime) return;
    mHeadFrameLastCheckTime = Time::Now();
    for (auto& [frameId, idle] : mFrameIdlePool)
        while (!idle.IsEmpty() && Time::Now() - idle.First().IdleTime >= HeadFrameIdleTime)
            DestroyImmediateHeadFrameRes(idle.TakeAt(0).HeadFrameObj);
    // A lent frame can go down with its window.
    for (const auto& [frame, frameId] : mFramePool)
        if (!frame) mFramePool.Remove(frame);
}
