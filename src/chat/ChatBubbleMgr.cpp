/*
 * Keeps the catalogue of bubble styles and hands out bubble objects built from it. The table
 * loader fills one process-wide dictionary; a request looks a style up there, reuses an idle
 * object of that style or copies a template from the loaded bundle, and attaches it to the
 * caller's node. A released object goes back hidden under the manager, and a periodic sweep
 * destroys what has waited too long. Chat-line and overhead bubbles share the same template
 * functions but have separate pools. The table and the bundle must both be loaded before new
 * objects can be made.
 */
#include "chat/ChatBubbleMgr.h"

#include "assets/ResourceManager.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "chat/windows/UIChatBubbleItem.h"
#include "chat/windows/UISceneChatBubbleItem.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "engine/scene/Time.h"
#include "widgets/Panel.h"
#include "world/player/Player.h"

namespace {

constexpr int32_t kFirstBubbleRow = 3;

// Held outside the manager, so the static lookups and ChatBubbleInfo need no manager instance.
Dictionary<int32_t, Ref<ChatBubbleInfo>>& Catalogue() {
    return Immortal<Dictionary<int32_t, Ref<ChatBubbleInfo>>, ChatBubbleInfo>();
}

/// The columns of the table of bubbles, found once for the table.
struct BubbleColumns : TabColumns {
    using TabColumns::TabColumns;

    // The base is constructed before these initialisers run, so Find can already search the table.
    TabColumn id = Find("BubbleID"), item = Find("Item"), name = Find("BubbleName"), description = Find("Dec"),
              resName = Find("ResName"), sceneResName = Find("SceneResName"), initialState = Find("InitialState"),
              validTime = Find("BuyValidTime");
};

Ref<ChatBubbleInfo> ReadBubble(const TabRow& row, const BubbleColumns& columns) {
    const auto info = New<ChatBubbleInfo>();
    info->BubbleId = row.Int(columns.id);
    // A style that is only ever given, never bought, names no item.
    if (const std::string item = row.String(columns.item); !item.empty())
        info->ActiveMaterial = Utils::String2CommonMaterialData(item);
    info->BubbleName = row.String(columns.name);
    info->BubbleDes = row.String(columns.description);
    info->BubbleResName = row.String(columns.resName);
    info->SceneBubbleResName = row.String(columns.sceneResName);
    // A number above 0 marks a style that everyone has from the start.
    info->InitialState = row.Int(columns.initialState) > 0;
    info->BuyValidTime = row.Int(columns.validTime);
    return info;
}

// Adds a style that counts as obtained from the start. It has no overhead resource: a scene
// request for -1 finds the entry, gets no object for the empty name and falls back to style 1.
void AddBuiltInBubble(int32_t bubbleId, std::string resName) {
    const auto info = New<ChatBubbleInfo>();
    info->BubbleId = bubbleId;
    info->BubbleResName = std::move(resName);
    info->InitialState = true;
    Catalogue().Set(bubbleId, info);
}

/// An overhead bubble draws above the panel it is shown in.
void SortAbove(const Ref<SceneObject>& bubble, const Ref<Transform>& parent) {
    const Ref<Panel> above = parent->Owner()->GetComponentInParent<Panel>();
    const Ref<Panel> own = bubble->GetComponent<Panel>();
    // Without a panel on both sides there is nothing to compare, and the bubble keeps its own
    // order.
    if (!above || !own) return;
    const int32_t order = above->SortingOrder();
    // A parent order of 5 gives 6; an order of 0 or below is copied as it is.
    own->SetSortingOrder(order < 1 ? order : order + 1);
}

}  // namespace

// Tells the shared templates which resource name, pool and component name belong to an item type.
// A further item type needs a specialization of its own, placed before the templates that use it.
template <>
struct ChatBubbleMgr::Kind<UIChatBubbleItem> {
    static constexpr std::string_view kComponent = "UIChatBubbleItem";
    static const std::string& ResName(const ChatBubbleInfo& info) { return info.BubbleResName; }
    static auto& Pool(ChatBubbleMgr& manager) { return manager.mBubblePoolDic; }
};

template <>
struct ChatBubbleMgr::Kind<UISceneChatBubbleItem> {
    static constexpr std::string_view kComponent = "UISceneChatBubbleItem";
    static const std::string& ResName(const ChatBubbleInfo& info) { return info.SceneBubbleResName; }
    static auto& Pool(ChatBubbleMgr& manager) { return manager.mSceneBubblePoolDic; }
};

// InitialState is tested first, so the player's task values are read only for styles that must be
// earned; there the style's id is the key within the group.
bool ChatBubbleInfo::IsObtain() const {
    return InitialState || Player::me()->GetTaskValue(ChatBubbleMgr::GroupId, BubbleId) > 0;
}

bool ChatBubbleInfo::IsUsing() const { return BubbleId == ChatBubbleMgr::UsedBubbleId(); }

// The stored value 0 stands for no choice and becomes 1. The id is not looked up in the catalogue
// here; Request copes with one that has no style.
int32_t ChatBubbleMgr::UsedBubbleId() {
    const int32_t used = Player::me()->GetTaskValue(GroupId, BubbleUsedTaskId);
    return used == 0 ? DefaultBubbleId : used;
}

void ChatBubbleMgr::LoadChatBubbleSetting(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const BubbleColumns columns(table);
    for (const TabRow& row : table.Rows(kFirstBubbleRow)) {
        const Ref<ChatBubbleInfo> info = ReadBubble(row, columns);
        Catalogue().Set(info->BubbleId, info);
    }
    // Added after the rows under negative ids, which GetAllBubble leaves out.
    AddBuiltInBubble(SpeakerBubbleId, "speaker");
    AddBuiltInBubble(RedPacketBubbleId, "redpacket");
}

List<Ref<ChatBubbleInfo>> ChatBubbleMgr::GetAllBubble() {
    List<Ref<ChatBubbleInfo>> styles;
    for (const auto& [id, info] : Catalogue())
        if (id > 0) styles.Add(info);
    return styles;
}

Ref<ChatBubbleInfo> ChatBubbleMgr::GetBubbleInfo(int32_t bubbleId) { return Catalogue().GetOr(bubbleId); }

void ChatBubbleMgr::LoadBubbleBundle() {
    const Ref<ChatBubbleMgr> self = this;
    ResourceManager::Instance().LoadAllAssets(
        BubbleAbName, eAssetLoadQueue::Normal, self,
        [self](std::string_view name, const Ref<Bundle>& bundle) { self->OnBubbleResLoaded(name, bundle, {}); });
}

void ChatBubbleMgr::OnBubbleResLoaded(std::string_view bundleName, const Ref<Bundle>& bundle,
                                      const List<Ref<EngineObject>>& objects) {
    if (!mBubbleTemplates.Take(bundle, objects)) Log::Error("chat bubble bundle {0} could not be loaded", bundleName);
}

// A style may leave a resource name empty; that yields no object rather than a search for a
// nameless template.
Ref<SceneObject> ChatBubbleMgr::LoadBubbleRes(const std::string& name) {
    return name.empty() ? nullptr : mBubbleTemplates.NewCopy(name);
}

// Builds a new object for a style without looking at the pool. Each of the three failures is
// logged and gives null, which Request turns into the default bubble or none.
template <class Item>
Ref<Item> ChatBubbleMgr::Make(int32_t bubbleId) {
    const Ref<ChatBubbleInfo> info = GetBubbleInfo(bubbleId);
    if (!info) {
        Log::Error("error chat bubble id:{0}", bubbleId);
        return nullptr;
    }
    const std::string& resName = Kind<Item>::ResName(*info);
    const Ref<SceneObject> res = LoadBubbleRes(resName);
    if (!res) {
        Log::Error("not find chat bubble res:{0}", resName);
        return nullptr;
    }
    const Ref<Item> item = res->GetComponent<Item>();
    if (!item) {
        Log::Error("chat bubble:{0} res missing component '{1}'", resName, Kind<Item>::kComponent);
        // The copy already exists at this point and nobody else would own it, so it is destroyed
        // before giving up.
        DestroyNow(res);
        return nullptr;
    }
    item->Init(bubbleId);
    return item;
}

// Takes an idle bubble of the style or makes one, then places it under the parent. With fallback
// set and no style 7, Make fails for 7 and the call repeats for style 1 with fallback off, so the
// recursion goes one level deep at most.
template <class Item>
Ref<Item> ChatBubbleMgr::Request(int32_t bubbleId, const Ref<Transform>& parent, bool fallback) {
    Ref<Item> item;
    if (List<Ref<Item>>* idle = Kind<Item>::Pool(*this).Find(bubbleId); idle && !idle->IsEmpty())
        item = idle->TakeAt(0);
    else
        item = Make<Item>(bubbleId);
    // The default bubble is tried once; when it cannot be made either, the line goes without one.
    if (!item) return fallback && bubbleId != DefaultBubbleId ? Request<Item>(DefaultBubbleId, parent, false) : nullptr;
    const Ref<SceneObject> object = item->Owner();
    object->SetParent(parent->Owner(), Keep::Local);
    // A pooled bubble may still carry the offset of its last place, so the local transform is
    // reset after the move.
    object->GetTransform()->ResetLocal();
    object->SetLayerRecursively(parent->Owner()->Layer());
    if constexpr (std::is_same_v<Item, UISceneChatBubbleItem>) SortAbove(object, parent);
    // Shown last, once parent, layer and sorting are set.
    object->SetActive(true);
    return item;
}

// Hides the bubble, moves it under the manager and files it under the item's own BubbleId, which
// after a fallback differs from the id that was requested. Hand an item back once only: a second
// entry would let two requests receive the same object.
template <class Item>
void ChatBubbleMgr::Park(const Ref<Item>& item, Dictionary<int32_t, List<Ref<Item>>>& pool) {
    if (!item) return;
    const Ref<SceneObject> object = item->Owner();
    object->SetActive(false);
    object->SetParent(Owner(), Keep::Local);
    item->Release();
    pool.GetOrAdd(item->BubbleId).Add(item);
}

Ref<UIChatBubbleItem> ChatBubbleMgr::RequestBubbleItem(int32_t bubbleId, const Ref<Transform>& parent) {
    return Request<UIChatBubbleItem>(bubbleId, parent, true);
}

void ChatBubbleMgr::ReleaseBubbleItem(const Ref<UIChatBubbleItem>& item) { Park(item, mBubblePoolDic); }

Ref<UISceneChatBubbleItem> ChatBubbleMgr::RequestSceneBubbleItem(int32_t bubbleId, const Ref<Transform>& parent) {
    return Request<UISceneChatBubbleItem>(bubbleId, parent, true);
}

void ChatBubbleMgr::ReleaseSceneBubbleItem(const Ref<UISceneChatBubbleItem>& item) { Park(item, mSceneBubblePoolDic); }

// Destroys the idle items of one pool. The item's IdleTime is a moment on the same clock as now,
// while the bare IdleTime is the limit of 60 seconds. Emptied lists stay in the dictionary, and
// Request checks for them.
template <class Item>
void ChatBubbleMgr::DropIdle(Dictionary<int32_t, List<Ref<Item>>>& pool, float now) {
    for (auto& [id, idle] : pool) {
        idle.RemoveAll([now](const Ref<Item>& item) {
            if (now - item->IdleTime < IdleTime) return false;
            DestroyNow(item->Owner());
            return true;
        });
    }
}

// Runs on every fixed step but sweeps only when more than 30 seconds have passed since the last
// sweep. An item with IdleTime 100 survives a sweep at 159, because 59 is below 60, and goes at
// the next one, shortly after 189.
void ChatBubbleMgr::ProcessIdle() {
    const float now = Time::Now();
    if (now - mLastCheckIdleTime <= IdleIntervalCheckTime) return;
    mLastCheckIdleTime = now;
    DropIdle(mBubblePoolDic, now);
    DropIdle(mSceneBubblePoolDic, now);
}
