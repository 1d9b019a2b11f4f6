#pragma once

#include "base/Dictionary.h"
#include "base/Math.h"
#include "engine/scene/Component.h"

class ScrollView;
class WidgetGrid;

namespace SViewItem {

struct REFLECTED Data {
    /// Rows that are shown beyond the first current one.
    int32_t showCount = 0;
    /// The most hidden rows that are kept for reuse.
    int32_t maxInactiveCount = 2;
};

}  // namespace SViewItem

/// A scrolling list, in one column or row, that keeps only the rows near the visible ones. It goes on the scroll view's
/// object, whose clip area must be centred on it at rest. A row is named "Item_" and its index.
class ScrollViewExtension final : public Component {
public:
    /// Gives the pitch, and holds the rows.
    Ref<WidgetGrid> grid;
    Ref<ScrollView> mScrollView;
    Ref<SceneObject> itemTemp;
    SViewItem::Data scrollData;
    int32_t itemMax = 0;

    /// A row must be filled for an index.
    Callback<Ref<SceneObject>, int32_t, Ref<ScrollViewExtension>> onUpdateItem;
    /// The first and last index of the current range have changed.
    Callback<int32_t, int32_t, Ref<ScrollViewExtension>> onScrollView;
    Callback<int32_t, Ref<ScrollViewExtension>> onClickItem;

    /// -1 for a horizontal view.
    int32_t direction() const { return IsHorizontal() ? -1 : 1; }
    /// -1 until the view has been followed.
    int32_t currentIndex() const { return lastIndex; }
    bool IsHorizontal() const;

    void Init() { Init(true); }
    void Init(bool rRestPosition);
    /// These two drop the rows that are there.
    void Init(int32_t dataCount, bool rRestPosition);
    void Init(int32_t dataCount, int32_t startIndex);
    void Release();
    void MoveToItemPos();

    /// A row that is shown already keeps its content.
    void UpdateItem(int32_t index);
    void InactiveItem(int32_t index, const Ref<SceneObject>& item);
    Ref<SceneObject> Spawn();
    Ref<SceneObject> Spawn(const Ref<Transform>& parent);
    Ref<SceneObject> Spawn(const Ref<Transform>& parent, Vector3 locPos);
    void Despawn(const Ref<SceneObject>& item);
    void OnClickItem(const Ref<SceneObject>& obj);

    int32_t GetCurIdx(Vector3 offset) const;
    Vector3 GetCurItemPos(int32_t idx) const;

private:
    void OnStart() override { MoveToItemPos(); }
    void OnLateFrame() override;
    void OnDispose() override { Release(); }

    void MakeRows(int32_t first, int32_t count);

    int32_t mStartIndex = 0;
    int32_t lastIndex = -1;
    Dictionary<int32_t, Ref<SceneObject>> mUseItemDic;
    List<Ref<SceneObject>> despawnStack;
};

/// The base of a row's component, which hands the row back when it leaves the current range.
/// Overrides of its hooks call these.
class ScrollerViewItem : public Component {
public:
    /// By default the nearest one above.
    WeakRef<ScrollViewExtension> mScrollView;
    int32_t index = 0;

    void OnScrollView(int32_t startIdx, int32_t endIdx, const Ref<ScrollViewExtension>& caller);

protected:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
};
