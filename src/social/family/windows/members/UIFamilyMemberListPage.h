#pragma once

#include "social/family/FamilyMemberSort.h"
#include "social/family/windows/UIFamilyPageInfo.h"

class FamilyMember;
class UIFamilyEmail;
enum class FamilyRights : int32_t;
class UIMainGeneralItem;
class WidgetButton;
class WidgetSprite;

/// The first tab of the family area: every member, sortable by four columns, and what can be done with the selected
/// one.
class UIFamilyMemberListPage final : public UIFamilyPageInfo {
public:
    Ref<WidgetButton> _mEmailBtn;
    /// The arrows of the column headers; entry k belongs to sort type k + 1.
    List<Ref<WidgetSprite>> _mSortSprites;
    Ref<UIFamilyEmail> _mEmailObj;
    /// Quit or dissolve.
    Ref<UIMainGeneralItem> _mExitBtnItem;
    Ref<WidgetButton> _mSendMsgBtn;
    /// Seconds between two recruitment messages.
    int32_t nSendCDTime = 30;

    void OpenPage() override;
    void OnClickEvent(const Ref<SceneObject>& argObj) override;
    void OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx, const Ref<ScrollViewExtension>& sc) override;

    void OnClickMember(int32_t memberIdx, bool rClick);
    void OnSendRecruitMsg();
    void OnClickEmailBtn();
    void SetSortBtnType(int32_t sortType, TempSortClass::ClientSortBase::SortOrder order);
    void RefreshAllRightBtns();
    void RefreshFigureBtn(FamilyRights selfRight, FamilyRights targetRight, const Ref<WidgetButton>& btn);
    bool IsSelf(int32_t memberIdx) const;

    /// The rows' members, in the order shown.
    const List<Ref<FamilyMember>>& Members() const { return _mAllMemberDatas; }
    /// -1 for none.
    int32_t SelectedIndex() const { return _curSelectMemberIdx; }
    /// Whether a sort has started and the list is not yet drawn again.
    bool IsSorting() const { return _mSortFlag; }

private:
    void OnActivate() override;
    void OnDeactivate() override;

    void StartSort(int32_t sortType, TempSortClass::ClientSortBase::SortOrder order);
    Routine SortMemberData(int32_t sortType, TempSortClass::ClientSortBase::SortOrder order);
    Ref<FamilyMember> Selected() const;

    List<Ref<FamilyMember>> _mAllMemberDatas;
    int32_t _curSelectMemberIdx = -1;
    /// The selected member is found again by his id after each sort; 0 for none.
    int32_t _curSelectMemberId = 0;
    int32_t _mCurrentSortOrder = 0;
    bool _mSortFlag = false;
};
