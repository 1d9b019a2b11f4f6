/*
 * Fills a single item cell from a live item, from a template with a count, or from a bare sprite
 * name, and empties it again for its next user. The item and template paths first replace the
 * cell's data, then meet in Display, which sets the depth and icon and hands the rest to
 * PropItemDisplayFunc. A live item takes precedence over the template and count wherever the
 * cell's data is read. Clicks and the cool-down go through PropItem, which turns a template into
 * an item on demand.
 */
#include "items/cells/windows/UIPropItem.h"

#include "base/Log.h"
#include "core/Utils.h"
#include "items/CurrencyMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "items/cells/windows/UIPropBgEffectMgr.h"
#include "items/cells/windows/UIPropItemMgr.h"
#include "items/tables/ItemSetting.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/icons/DynamicAtlasMgr.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

constexpr const char* kCooldownSprite = "box_q255";

}  // namespace

// The attribute skips the destructor at program exit, so the callback outlives other statics that
// may still use it.
[[clang::no_destroy]] Callback<Ref<UIPropItem>, uint32_t> UIPropItem::PropItemDisplayFunc = ShowItem;

bool UIPropItem::Init(const Ref<Item>& item, int32_t depth, uint32_t itemForShow, Atlas atlas) {
    if (!item) return false;
    // The argument may be a reference to this cell's own mItem, which ClearItemData sets to null,
    // so a copy is taken first.
    const Ref<Item> shown = item;
    ClearItemData();
    mItem = shown;
    // True if the registry holds this very instance under its id. An item that was merely built
    // for display stays false, and PropItem then skips its registry check.
    mIsOwnItem = ItemManager::Instance().GetItemByID(shown->id) == shown;
    Display(depth, itemForShow, atlas);
    return true;
}

bool UIPropItem::InitById(uint32_t itemId, int32_t depth, uint32_t itemForShow, Atlas atlas, bool) {
    return Init(ItemManager::Instance().GetItemByID(itemId), depth, itemForShow, atlas);
}

void UIPropItem::Init(const ItemIndex& itemIndex, uint32_t itemForShow, int32_t num, Atlas atlas, int32_t depth) {
    ClearItemData();
    mItemInfo = ItemSetting::GetAnyItems(itemIndex);
    // The old data is gone by now, but the widgets are untouched, so an unknown index leaves the
    // previous picture over an empty cell.
    if (!mItemInfo) return Log::Error("没找到道具:{0}", itemIndex);
    mItemCount = num;
    Display(depth, itemForShow, atlas);
}

void UIPropItem::InitByCommonMaterialData(const CommonMaterialData& data, uint32_t itemForShow, int32_t depth,
                                          bool canClick) {
    SetCanClick(canClick);
    Init(data.itemIndex, itemForShow, data.materialNum, nullptr, depth);
}

void UIPropItem::ShowTableItem(const CommonMaterialData& item, bool opensTips) {
    Init(item.itemIndex, static_cast<uint32_t>(ePropShowItem::nonLimit), 0, nullptr, 0);
    if (opensTips) FastSetClickDefault(nullptr);
    // Overwrites the 0 that Init was given as its count. The number is written in full: 150000
    // appears as such, where ShowLabels would pass on 15.
    NumLabel->SetText(ToText(item.materialNum));
}

void UIPropItem::InitCurrencyItemByType(eCurrencyType currencyType, uint32_t itemForShow, int32_t num, Atlas atlas,
                                        int32_t depth) {
    Init(CurrencyMgr::Instance().GetCurrencyItemIndex(currencyType), itemForShow, num, atlas, depth);
}

void UIPropItem::InitCurrencyItemByString(std::string_view currencyString, uint32_t itemForShow, Atlas atlas,
                                          int32_t depth) {
    const CurrencyData amount = Utils::String2CurrencyData(currencyString);
    InitCurrencyItemByType(amount.currencyType, itemForShow, amount.materialNum, atlas, depth);
}

void UIPropItem::Init(const std::string& spriteName, Atlas atlas, int32_t depth) {
    // Drops any earlier item, so ItemInfo is empty afterwards. This path bypasses Display, and
    // labels and marks stay hidden.
    ResetUI();
    OffsetDepth(depth);
    SetIcon(Icon, spriteName, atlas);
    Show(Icon, true);
}

void UIPropItem::Display(int32_t depth, uint32_t itemForShow, Atlas atlas) {
    // The depth must be set before the display callback runs, because ShowItem derives the depths
    // of the star label and the animated background from the icon and the frame.
    OffsetDepth(depth);
    SetIcon(Icon, ItemInfo(), atlas);
    Show(Icon, true);
    PropItemDisplayFunc(this, itemForShow);
}

Ref<BASICPROP_BASEDATA> UIPropItem::ItemInfo() const { return mItem ? mItem->info : mItemInfo; }
int32_t UIPropItem::ItemCount() const { return mItem ? mItem->count : mItemCount; }

// Once made, the item stays in mItem and supplies ItemInfo and ItemCount from then on. It has
// mIsOwnItem false, so its id is not looked up. An item that was in the registry when shown gives
// null as soon as its id is no longer found there.
Ref<Item> UIPropItem::PropItem() {
    if (!mItem && mItemInfo) {
        mItem = Item::CreateItem(mItemInfo->Index());
        mItem->count = mItemCount;
        mItem->IsTrak = mItemIsTrack;
    }
    if (!mItem || mItem->IsReturned()) return nullptr;
    // An instance that the server has replaced is never returned, not even when its successor is.
    return mIsOwnItem && !ItemManager::Instance().GetItemByID(mItem->id) ? nullptr : mItem;
}

bool UIPropItem::IsTrack() {
    // Reading the flag also writes it to the item, since Init may have put in another item after
    // the flag was set.
    SetIsTrack(mItemIsTrack);
    return mItemIsTrack;
}

void UIPropItem::SetIsTrack(bool isTrack) {
    mItemIsTrack = isTrack;
    if (mItem) mItem->IsTrak = isTrack;
}

void UIPropItem::OffsetDepth(int32_t depth) {
    // The widgets are collected once, hidden ones included, so a widget added later must be put
    // into the list by hand, as MakeStarLabel does.
    if (mWidgets.IsEmpty()) {
        mWidgets = Owner()->GetComponentsInChildren<Widget>(Hidden::Include);
        // The background is only borrowed, and takes its depth from the frame.
        mWidgets.RemoveAll([this](const Ref<Widget>& widget) { return widget->Owner() == bgEffectObj; });
    }
    // The offset is absolute and just the difference is applied, so repeated calls do not add up.
    // Going from 0 to 10 adds 10, 10 again does nothing, and 4 then subtracts 6.
    const int32_t change = depth - std::exchange(mDepthOffset, depth);
    if (change == 0) return;
    for (const Ref<Widget>& widget : mWidgets)
        if (widget) widget->SetDepth(widget->Depth() + change);
}

void UIPropItem::ResetUI() {
    if (Icon && Icon->Atlas()) {
        // This has to happen while the icon still has its atlas, because the atlas tells whether
        // the sprite was a dynamic one.
        if (Icon->Atlas()->IsDynamicAtlas)
            DynamicAtlasMgr::Instance().DelUISprite(Icon, std::string(Icon->SpriteName()));
        Icon->SetAtlas(nullptr);
    }
    // Without an atlas of its own, the icon would draw from the default one.
    for (const auto& sprite : {Icon, LeftTopSpr, LeftBottomSpr, CenterSpr, RightTopSpr, RightBottomSpr})
        Show(sprite, false);
    for (const auto& label : {PropNameLabel, UpstarLabel})
        if (label) label->SetText("");
    for (const auto& label : {NumLabel, PropNameLabel, UpstarLabel}) Show(label, false);
    for (const auto& rune : {WingRunePos1Spr, WingRunePos2Spr})
        if (rune) rune->SetSpriteName("Null");
    // The frame is not hidden; it returns to the look of an item without quality.
    SetIconBg(QltBg, PropQuality::Null, true);

    ClearItemData();
    UseLightColor = false;
    // ClearItemData leaves this flag alone, so it survives a new Init and falls back to its
    // default here.
    mItemIsTrack = true;
    ResetBgEffect();
}

void UIPropItem::ClearItemData() {
    mItem = nullptr;
    mIsOwnItem = false;
    mItemInfo = nullptr;
    mItemCount = 0;
}

void UIPropItem::Release() {
    // Also enables the button again, in case the last user had switched clicks off.
    ResetButton(nullptr);
    mUseClickDefault = false;
    ResetUI();
    // Takes the offset back out of the widgets, so the next user starts from the template's own
    // depths.
    OffsetDepth(0);
    Owner()->SetActive(false);
}

void UIPropItem::OnDispose() {
    SetFixedUpdate(false);
    if (UIPropBgEffectMgr::Exists()) UIPropBgEffectMgr::Instance().Forget(this);
    // Uses the stored button and not Button(), which could start a component lookup while the
    // object is being torn down.
    if (mButton) mButton->onClick.Clear();
    mWidgets.Clear();
    ClearItemData();
}

Ref<WidgetButton> UIPropItem::Button() {
    if (!mButton) mButton = GetComponent<WidgetButton>();
    return mButton;
}

bool UIPropItem::CanClick() { return Button() && mButton->Enabled(); }

void UIPropItem::SetCanClick(bool canClick) {
    if (Button()) mButton->SetEnabled(canClick);
}

void UIPropItem::ResetButton(const Ref<SceneObject>& dragObject) {
    if (!Button()) return;
    mButton->onClick.Clear();
    mButton->dragTarget = dragObject;
    mButton->SetEnabled(true);
}

void UIPropItem::FastSetClickEvent(const Ref<Component>& target, const std::string& method,
                                   const Ref<SceneObject>& dragObject) {
    mUseClickDefault = false;
    if (!Button()) return;
    // Without a target or a method the existing listeners stay, and just the drag target and the
    // enabled state change.
    if (target && !method.empty()) {
        mButton->onClick.Clear();
        UIHelper::AddBtnClickEvent(Owner(), target, method, Owner());
    }
    mButton->dragTarget = dragObject;
    mButton->SetEnabled(true);
}

void UIPropItem::FastSetClickDefault(const Ref<SceneObject>& dragObject) {
    mUseClickDefault = true;
    ResetButton(dragObject);
}

void UIPropItem::OnClick() {
    // For a template this first call makes the item. If the item has gone since it was shown,
    // nothing opens.
    if (mUseClickDefault && PropItem()) UIManager::ShowTips(PropItem());
}

void UIPropItem::SetFixedUpdate(bool val) {
    if (!UIPropItemMgr::Exists()) return;
    if (val)
        UIPropItemMgr::Instance().AddFixedUpdate(this);
    else
        UIPropItemMgr::Instance().RemoveFixedUpdate(this);
}

void UIPropItem::OnFixedUpdate() {
    // Without a centre sprite PropItem is not called, so no item is made for nothing.
    const Ref<Item> item = CenterSpr ? PropItem() : nullptr;
    if (!item || item->IsEquip() || !item->info) return;
    if (const auto usable = item->info->ToOther(); usable && usable->nReqLevel > Player::me()->GetLevel()) return;

    if (item->timeOutType != 1 || item->CurCDTime() <= 0) {
        // The same sprite also serves as the lock, so it is hidden only while it carries the
        // cool-down image.
        if (CenterSpr->SpriteName() == kCooldownSprite) Show(CenterSpr, false);
        return;
    }
    // The sprite is set up once, when it comes into view; later steps just change its fill.
    if (!IsShown(CenterSpr)) {
        CenterSpr->SetSpriteName(kCooldownSprite);
        CenterSpr->SetType(SpriteType::Filled);
        CenterSpr->SetFillDirection(FillDirection::Radial);
        Show(CenterSpr, true);
    }
    // With 3 of 12 left, a quarter of the circle is filled.
    CenterSpr->SetFillAmount(item->CurCDTime() / item->TotalCDTime);
}

void UIPropItem::Show(const Ref<Widget>& part, bool isShown) {
    if (part) part->Owner()->SetActive(isShown);
}

// Unlike Show, this needs a part that exists; its callers test for that first.
bool UIPropItem::IsShown(const Ref<Widget>& part) { return part->Owner()->Active(); }
