#pragma once

#include <string_view>

#include "base/List.h"
#include "engine/scene/Component.h"

class FamilyExchangeItemTips;
class Item;
class PopupList;
class ScrollView;
class UIBase;
class UIPropItem;
class WidgetButton;
class WidgetGrid;
class WidgetLabel;

/// The family warehouse: the catalogue and the donated pieces in a grid of cells with level, quality and faction
/// filters, the donation history, and the batch clear of the captain and the vice-captains.
class FamilyWareHouse final : public Component {
public:
    /// The item qualities of the quality filter.
    enum class EQualityString : int32_t { anyQlt = 0, orange = 6, red1 = 7, red2 = 8, red3 = 9 };

    static constexpr int32_t kLevelCount = 14;

    Ref<UIBase> BaseUI;
    /// The donation panel.
    Ref<SceneObject> goDonate;
    Ref<WidgetLabel> lbHistory;
    Ref<FamilyExchangeItemTips> mExchangTip;
    /// Their objects' names choose what they do.
    Ref<WidgetButton> leftBtn;
    Ref<WidgetButton> rightBtn;
    Ref<WidgetLabel> lbScore;
    Ref<ScrollView> DepotDragView;
    Ref<WidgetGrid> DepotGrid;
    Ref<PopupList> plistLevel;
    Ref<PopupList> plistQuality;
    Ref<SceneObject> factionCheckMark;
    float mLastClickTime = 0;
    uint32_t mLastClickItem = 0;
    bool bOnlyFaction = false;
    bool IsClearState = false;

    void OnClickEvent(const Ref<SceneObject>& object);
    /// Shows what the warehouse holds now.
    void RefreshDepot();
    void RefreshLog();
    /// The catalogue's items, then the pieces that the filters let through.
    List<Ref<Item>> GetFilterItems() const;
    bool IsFilter(const Ref<Item>& item) const;
    static int32_t ParseQuality(std::string_view text);
    /// Never fewer than 25, and a free line after a full one.
    void CreateCell(int32_t itemCount);
    void ReadyClear();
    void CancelClear();
    void ConfirmClear();

    Ref<UIBase> GetBaseUI() const { return BaseUI; }
    Ref<SceneObject> GetBatchViewGO() const;
    bool HasStar(const Ref<Item>&) const { return false; }
    bool HasGem(const Ref<Item>&) const { return false; }
    bool CanRefinement(const Ref<Item>&) const { return false; }

    /// The pieces picked for clearing, by commodity id.
    const List<int32_t>& PickedPieces() const { return mPicked; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDispose() override;

    void OnExChange();
    void OnDonate();
    void OnClear();
    void AskForRecords();
    void OnPieceClick(int32_t shown);
    void SetButton(const Ref<WidgetButton>& button, std::string_view name, std::string_view text);
    void MarkPicked(const Ref<UIPropItem>& cell, bool picked);

    /// What the cells show, in order.
    List<Ref<Item>> mShown;
    /// How many of them are catalogue entries.
    int32_t mCatalogueCount = 0;
    List<int32_t> mPicked;
};
