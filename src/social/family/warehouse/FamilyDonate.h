#pragma once

#include "base/List.h"
#include "engine/scene/Component.h"

class Item;
class ScrollView;
class UIBase;
class UIPropItem;
class WidgetGrid;
class WidgetLabel;

/// The donation panel of the family warehouse: the equipment of the main bag that may be given, and the gift.
class FamilyDonate final : public Component {
public:
    Ref<UIBase> baseUI;
    Ref<ScrollView> BatchView;
    Ref<WidgetGrid> ItemGrid;
    Ref<WidgetLabel> ScoreLabel;
    /// Shown when nothing can be given.
    Ref<SceneObject> NoItemObj;

    void RefreshItems();
    /// The bag's equipment of orange to the highest red that the scripts take, unbound and without runes.
    List<Ref<Item>> GetFilterItems() const;
    void OnItemSel();
    void Close();
    void OnDonateClick();
    void OnClickEvent(const Ref<SceneObject>& object);

    Ref<UIBase> GetBaseUI() const { return baseUI; }
    Ref<SceneObject> GetBatchViewGO() const;
    bool HasStar(const Ref<Item>&) const { return false; }
    bool HasGem(const Ref<Item>&) const { return false; }
    bool CanRefinement(const Ref<Item>&) const { return false; }

    /// The bag items picked, by id.
    const List<uint32_t>& Picked() const { return mPicked; }

private:
    void OnActivate() override;
    void ShowScore();
    void ReleaseCells();

    List<Ref<Item>> mItems;
    List<Ref<UIPropItem>> mCells;
    List<uint32_t> mPicked;
};
