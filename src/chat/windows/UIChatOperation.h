#pragma once

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/reflect/Any.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"

class ScrollView;
class TweenPosition;
class UIPropItem;
class Widget;
class WidgetButton;
class WidgetGrid;

/// The kinds of thing the link panel offers, one tab each.
enum class eChatOperateType : int32_t {
    none,
    emoticon,
    prop,
    roleInfo,
    curPos,
    inputHistory,
    wardrobeShare,
    pet,
    redPacket,
    stall,
    team,
    chatSet,
};

/// The link panel that slides in under the chat area. It offers, a tab per kind, what a player can put into a message,
/// and hands each choice on as a link or a recent input; the chat panels decide what to do with it.
class UIChatOperation final : public Component {
public:
    /// What a kind shows while it is selected, and what choosing it does; either may be none.
    struct UIChatOperationInfo {
        Ref<SceneObject> obj;
        Callback<> DoEvent;
    };

    Ref<WidgetGrid> LinkGrid;
    /// Its child label carries the caption.
    Ref<WidgetButton> LinkBtn;
    /// The expression picker.
    Ref<SceneObject> Emoticon;
    Ref<::ScrollView> ScrollView;
    /// The picker's grid, which this panel places.
    Ref<WidgetGrid> ExpressionGrid;
    Ref<WidgetGrid> HistoryGrid;
    /// Item cells: items, wardrobe entries, pets and stall goods.
    Ref<WidgetGrid> PropGrid;
    /// Shown and hidden with the other lists; no kind fills it.
    Ref<WidgetGrid> WardrobeGrid;
    /// Its first child is its label.
    Ref<WidgetButton> HistoryTemp;
    Ref<SceneObject> RightArrow;
    /// The content area's rectangle.
    Ref<Widget> ContentPivot;
    Ref<TweenPosition> Tweener;

    void SelectLink(int32_t linkType);
    void OnClickEvent(const Ref<SceneObject>& obj);
    void OnHideChatLink(bool hide);
    void PlayAnim(bool hide);
    void OnTweenOver();
    void NewHistory();
    void RefreshExchangeData();
    void OnUIOpened(std::string uiName);
    void CloseExcept(const Ref<SceneObject>& obj);
    void SetBtnSprite(int32_t linkType, bool sel);
    void OnSetLinkBtn(const Ref<WidgetButton>& btn, int32_t index);
    void ResetPanelToBegin();
    static int32_t WindowWidth();

    void RefreshProps();
    void AddRoleInfo();
    void AddRolePosition();
    void RefreshHistory();
    void RefreshMyWardrobe();
    void RefreshPets();
    void OpenRedPacket();
    void RefreshExchangeItems();
    void SendTeamLink();
    void OpenChatSet();

    int32_t SelectedLink() const { return mCurType; }
    bool IsShown() const { return mIsChatLinkDisplay; }
    const List<Ref<UIPropItem>>& PropItems() const { return mPropItemList; }

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDispose() override { mHideSubscription.RemoveAll(); }
    void Prepare();
    /// The `index`th cell of the list, borrowed when there are not enough.
    Ref<UIPropItem> CellAt(int32_t index);
    /// Hides the cells from `used` on, and lays the grid out.
    void FinishCells(int32_t used, float gridY, int32_t perLine, bool spring);
    void OfferLink(int32_t linkType, const List<Any>& fields);
    void OfferItem(uint32_t itemId);
    void OfferWardrobe(uint32_t entryId, int32_t kind);
    void OfferStallGood(int32_t commodityId);

    int32_t mCurType = 0;
    Dictionary<int32_t, Ref<WidgetButton>> mOperateDic;
    List<Ref<UIPropItem>> mPropItemList;
    Dictionary<int32_t, UIChatOperationInfo> mInfoDic;
    bool mIsAnimPlaying = false;
    bool mIsChatLinkDisplay = false;
    bool mIsInit = false;
    List<int32_t> mDisplayChatLinks;
    Subscriptions mHideSubscription;
    Subscriptions mSubscriptions;
};
