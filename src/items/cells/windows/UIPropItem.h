#pragma once

#include "core/values/CostData.h"
#include "core/values/ItemDefine.h"
#include "ui/controls/ItemCell.h"

class Item;
class Widget;
class WidgetAtlas;
class WidgetButton;
class WidgetLabel;
class WidgetSprite;
struct BASICPROP_BASEDATA;

/// The flags for what an item cell shows.
enum class ePropShowItem : uint32_t {
    ShownNon = 0,
    ShowName = 1,
    ShowNum = 2,
    ShowCombine = 4,
    ShowSuo = 8,     // the mark of a bound item
    ShowRedBg = 16,  // a lock over the icon
    ShowBetterEquipArrow = 32,
    ShowValuableSpr = 64,
    ShowExpired = 128,
    ShowTimeOut = 256,
    nonLimit = INT32_MAX,
};

/// The cell in which a window shows an item, or a template with a count. Its template may leave out any part.
/// Windows borrow cells from the `UIPropItemMgr`. It is the framework's item cell too.
class UIPropItem final : public ItemCell {
public:
    using Sprite = const Ref<WidgetSprite>&;
    using Atlas = const Ref<WidgetAtlas>&;
    using Template = const Ref<BASICPROP_BASEDATA>&;

    /// What every `Init` runs to fill the cell: `ShowItem`, unless the scripts replace it.
    static Callback<Ref<UIPropItem>, uint32_t> PropItemDisplayFunc;

    Ref<WidgetSprite> QltBg;
    Ref<WidgetSprite> Icon;
    Ref<WidgetLabel> PropNameLabel;
    Ref<WidgetLabel> NumLabel;
    Ref<WidgetSprite> LeftTopSpr, LeftBottomSpr, RightTopSpr, RightBottomSpr;
    Ref<WidgetSprite> CenterSpr;  // the lock, or the cool-down
    Ref<WidgetSprite> WingRunePos1Spr, WingRunePos2Spr;
    Ref<WidgetLabel> UpstarLabel;  // made when it is first needed
    bool UseLightColor = false;
    Ref<SceneObject> bgEffectObj;

    // ---- What it shows. `itemForShow` is a set of `ePropShowItem` flags, and `depth` is added to all its widgets'

    /// These give false, and change nothing, when there is no such item.
    bool Init(const Ref<Item>& item, int32_t depth, uint32_t itemForShow, Atlas atlas = nullptr);
    bool InitByItem(const Ref<Item>& item, int32_t depth, uint32_t itemForShow, Atlas atlas = nullptr) {
        return Init(item, depth, itemForShow, atlas);
    }
    bool InitById(uint32_t itemId, int32_t depth, uint32_t itemForShow, Atlas atlas = nullptr,
                  bool useClickDefault = false);
    bool Init(uint32_t itemId, int32_t depth, uint32_t itemForShow, Atlas atlas, bool useClickDefault) {
        return InitById(itemId, depth, itemForShow, atlas, useClickDefault);
    }

    void Init(const ItemIndex& itemIndex, uint32_t itemForShow, int32_t num, Atlas atlas = nullptr, int32_t depth = 0);
    void InitByItemIndex(const ItemIndex& itemIndex, uint32_t itemForShow, int32_t num, Atlas atlas = nullptr,
                         int32_t depth = 0) {
        Init(itemIndex, itemForShow, num, atlas, depth);
    }
    void InitByCommonMaterialData(const CommonMaterialData& data, uint32_t itemForShow, int32_t depth, bool canClick);
    void Init(const CommonMaterialData& data, uint32_t itemForShow, int32_t depth, bool canClick) {
        InitByCommonMaterialData(data, itemForShow, depth, canClick);
    }
    void InitCurrencyItemByType(eCurrencyType currencyType, uint32_t itemForShow, int32_t num, Atlas atlas = nullptr,
                                int32_t depth = 0);
    void InitCurrencyItemByString(std::string_view currencyString, uint32_t itemForShow, Atlas atlas = nullptr,
                                  int32_t depth = 0);
    /// A bare icon.
    void Init(const std::string& spriteName, Atlas atlas, int32_t depth);
    void ShowTableItem(const CommonMaterialData& item, bool opensTips) override;

    Ref<BASICPROP_BASEDATA> ItemInfo() const;
    int32_t ItemCount() const;
    /// For a template, an item is made the first time. Empty once the item has left the game.
    Ref<Item> PropItem();
    bool IsTrack();
    void SetIsTrack(bool isTrack);

    void OffsetDepth(int32_t depth);
    /// Empties the cell.
    void ResetUI();
    /// Forgets the item, and leaves the widgets as they are.
    void ClearItemData();
    /// Makes it as new, and hides it.
    void Release();

    // ---- Clicks and cool-downs. Drags that begin on the cell go to `dragObject`

    Ref<WidgetButton> Button();
    bool CanClick();
    void SetCanClick(bool canClick);
    /// `method` is given the cell's object.
    void FastSetClickEvent(const Ref<Component>& target, const std::string& method,
                           const Ref<SceneObject>& dragObject = nullptr);
    /// A click opens the item's tips.
    void FastSetClickDefault(const Ref<SceneObject>& dragObject = nullptr);
    void OnClick();
    /// Whether the pool runs `OnFixedUpdate`, which shows the cool-down.
    void SetFixedUpdate(bool val);
    void OnFixedUpdate();

    // ---- Its looks (UIPropItemDisplay.cpp)

    static void ShowItem(const Ref<UIPropItem>& propItem, uint32_t showItem);
    /// The name may have the own player's faction as {0}, and its sex as {1}.
    static void SetIcon(Sprite sprite, const std::string& spriteName, Atlas atlas);
    static void SetIcon(Sprite sprite, Template setting, Atlas atlas);
    static void SetIconBg(Sprite sprite, PropQuality pq, bool pixelPerfect, const Ref<Item>& item = nullptr);
    static void SetIconBg(Sprite sprite, Template setting, bool pixelPerfect);
    static void SetIconBg(Sprite sprite, RoundBoxQuality pq, bool pixelPerfect);
    static std::string GetItemQltBg(PropQuality q);
    /// The mark of the higher grades of one colour; empty for the others.
    static std::string GetEquipFlag(PropQuality qlt);
    /// Of the frames of the animated background; empty for a quality without one.
    static std::string GetNamePrefix(PropQuality qlt);
    static bool IsEquip(Template itemInfo);
    void SetItemBgEffect(PropQuality pq);
    void ResetBgEffect();

private:
    void OnDispose() override;
    void Display(int32_t depth, uint32_t itemForShow, Atlas atlas);
    void ResetButton(const Ref<SceneObject>& dragObject);
    void ShowLabels(uint32_t flags) const;
    void ShowCornerMark(uint32_t flags) const;
    void ShowStars();
    void MakeStarLabel();

    static void Show(const Ref<Widget>& part, bool isShown);
    static bool IsShown(const Ref<Widget>& part);

    Ref<WidgetButton> mButton;
    List<Ref<Widget>> mWidgets;
    int32_t mDepthOffset = 0;
    bool mUseClickDefault = false;
    Ref<Item> mItem;
    bool mIsOwnItem = false;  // the registry held it when it was shown
    Ref<BASICPROP_BASEDATA> mItemInfo;
    int32_t mItemCount = 0;
    bool mItemIsTrack = true;
};
