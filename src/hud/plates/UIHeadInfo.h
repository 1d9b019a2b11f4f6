#pragma once

#include "core/Messenger.h"
#include "core/PriorityQueue.h"
#include "hud/plates/Atlas.h"
#include "hud/plates/HeadItem.h"
#include "ui/UIBase.h"

/// The resident window of the plates above entities and drops. In each frame it shows the nearest, and lends them
/// widgets from its atlases. `HeadInfoEventProcess` decides which plates there are, and what is on them.
class UIHeadInfo final : public UIBase {
public:
    /// In world units.
    static inline Vector3 PlayerTitleDefautOffset{0, 2.1f, 0};

    int32_t MaxHeadItemCount = 30;

    /// Empty while the window is closed.
    static Ref<UIHeadInfo> Instance() { return mInstance; }

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void CloseWindow() override;
    void UpdatePosition();
    void HideUI(bool hide);

    /// An item's id is the instance id of the node that it follows. The caller initialises a new item.
    Ref<HeadInfo::HeadItem> AddHeadItem(int32_t id);
    Ref<HeadInfo::HeadItem> GetHeadItem(int32_t id) const { return mHeadItemDic.GetOr(id); }
    void RemoveHeadItem(int32_t id);
    /// Valid until the next call.
    const List<Ref<HeadInfo::HeadItem>>& GetAllHeadItems();
    /// For a kind of one widget, whether the item is shown or not. False when the atlases have none left.
    bool AddWidgetImmediately(const Ref<HeadInfo::HeadItem>& item, HeadInfo::eHeadInfoType kind);

private:
    using Kind = HeadInfo::eHeadInfoType;
    using Item = Ref<HeadInfo::HeadItem>;

    /// The queue hands out the nearest first.
    struct HeadItemOptimizeComparer {
        bool operator()(const Item& x, const Item& y) const { return y->SqrMagnitude < x->SqrMagnitude; }
    };

    /// Places the plates once every late step has run, so that they stand where the camera sees their heads in the
    /// frame that is drawn, and not where it saw them a frame before.
    void PlaceAfterLateFrame();
    /// Clears the atlases that have lain unused.
    void OnFixedStep() override;

    void InitAtlas();
    void Rank(const Item& item, Vector3 origin);
    void Request(int32_t id, Kind kind);
    void DelRequest(int32_t id, Kind kind);
    void DropRequests(int32_t id);
    /// `state` has a bit for each type of atlas that has run dry in this frame.
    void CheckWaitRequest(const Item& item, int32_t& state);
    Ref<HeadInfo::Atlas> RequestAtlas(Kind kind, int32_t count, bool playerSelf) const;
    static int32_t RequestWidgetCount(Kind kind) { return HeadInfo::IsBar(kind) ? 2 : 1; }
    void AddHeadItemWidget(const Item& item, const Ref<HeadInfo::Atlas>& atlas, Kind kind);
    void GetWidgets(const Ref<HeadInfo::Atlas>& atlas, int32_t count);
    void SetWidgets(const Item& item, Kind kind);
    static bool WidgetsSort(const Ref<Widget>& x, const Ref<Widget>& y) { return x->Depth() > y->Depth(); }
    void Release(const List<Ref<Widget>>& widgets);
    List<Kind> SpawnHashSet() { return mHashSetIdlePool.IsEmpty() ? List<Kind>() : mHashSetIdlePool.Dequeue(); }
    void DespawnHashSet(List<Kind> set);

    [[clang::no_destroy]] static inline Ref<UIHeadInfo> mInstance;

    REFLECTED List<HeadInfo::AtlasBindHeadInfoType> mBindInfo;
    REFLECTED List<HeadInfo::AtlasInfo> mAtlasInfos;
    /// In seconds.
    REFLECTED float mIdleMaxTime = 60;
    REFLECTED float mIdleCheckInterval = 10;

    PriorityQueue<Item, HeadItemOptimizeComparer> mHeadItemOptimizeQueue;
    List<Ref<HeadInfo::Atlas>> mAtlasList;
    Dictionary<Kind, List<Ref<HeadInfo::Atlas>>> mAtlasDic;
    Dictionary<Kind, HeadInfo::eAtlasType> mHeadInfoType2AtlasType;
    Dictionary<int32_t, Ref<HeadInfo::Atlas>> mWidgetDic;  // by the lent widget's instance id
    Dictionary<int32_t, Item> mHeadItemDic;
    Dictionary<int32_t, List<Kind>> mWaitRequset;
    Queue<List<Kind>> mHashSetIdlePool;
    float mLastIdleCheckTime = 0;
    bool mHideUI = false;
    Subscriptions mSubscriptions;

    // Filled and used within one call
    List<Kind> mWaitRequsetTypeCacheList;
    List<Ref<Widget>> mRequestWidgets;
    List<Item> mHeadItemList;
};
