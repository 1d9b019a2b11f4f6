/*
 * Shows the family's members as a sortable list and carries out the actions on the selected one.
 * OpenPage collects the members and starts a sort, which runs as a routine over several frames and
 * then redraws the rows, the arrows and the selection. Clicks arrive in OnClickEvent as object
 * names whose parts, split at '_', give the action and its numbers. The selection is kept both as
 * an index, for the highlight, and as an id, which outlasts a change of order; OnClickMember sets
 * the two together.
 */
#include "social/family/windows/members/UIFamilyMemberListPage.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatInfo.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "social/InteractBtnManager.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyMemberSort.h"
#include "social/family/windows/members/UIFamilyEmail.h"
#include "social/family/windows/members/UIFamilyMemberInfo.h"
#include "ui/UIManager.h"
#include "ui/controls/ScrollViewExtension.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

namespace Key = MessengerKeyDefine;
using SortOrder = TempSortClass::ClientSortBase::SortOrder;
using namespace TempSortClass;

// The sort type that OpenPage starts with; it is case 1 of ComparerOf.
constexpr int32_t kFirstSort = 1;
constexpr std::string_view kSortedArrow = "banghuichengyuan_xuanzhongsanjiao";
constexpr std::string_view kOtherArrow = "banghuichengyuan_weixuanzhongsanjiao";
/// The time of the last recruitment message, in server seconds.
constexpr int32_t kRecruitGroup = 4593;
// The value's place within kRecruitGroup; the two numbers are used together to read and to write
// it.
constexpr int32_t kRecruitTime = 2;
constexpr int32_t kInteractFromFamily = static_cast<int32_t>(eInteractCallUI::Family);
/// A group leader appointed from this page leads group 2.
constexpr int32_t kAppointedGroup = 2;

using Comparison = std::function<int32_t(const Ref<FamilyMember>&, const Ref<FamilyMember>&)>;

// Wraps a comparer class as a function. The comparer lives inside the closure, so it stays valid
// after this call returns; because the closure is not mutable, Compare has to be const.
template <class Comparer>
Comparison By(SortOrder order) {
    return [comparer = Comparer(order)](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) {
        return comparer.Compare(x, y);
    };
}

// The types 1 to 4 are the same numbers that the column headers carry in their names and that
// SetSortBtnType derives from the arrows' places. A new column needs all three.
Comparison ComparerOf(int32_t sortType, SortOrder order) {
    switch (sortType) {
        case 1: return By<FamilyMemberSortByFigure>(order);
        case 2: return By<FamilyMemberSortByLevel>(order);
        case 3: return By<FamilyMemberSortByOnline>(order);
        case 4: return By<FamilyMemberSortvitality>(order);
        default:
            // The error is built for its text and logged, not thrown; the sort then goes on with
            // the null comparer.
            Log::Error("{0}", ArgumentError(Format("sortType {0} is out of range", sortType)).what());
            return [comparer = FamilyMemberSortByNull()](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) {
                return comparer.Compare(x, y);
            };
    }
}

}  // namespace

// The refresh message runs OpenPage again, which rereads the members and goes back to the first
// sort type, whatever column was chosen before.
void UIFamilyMemberListPage::OnActivate() {
    Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyMemberListPage::OpenPage});
    OpenPage();
}

void UIFamilyMemberListPage::OnDeactivate() {
    // Ends a sort that is still waiting for its frame, so it does not draw into a closed page. A
    // stopped routine never reaches its last line, which is why the flag is reset here by hand.
    StopRoutines();
    _mCurrentSortOrder = -1;
    _mSortFlag = false;
    Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, {this, &UIFamilyMemberListPage::OpenPage});
}

void UIFamilyMemberListPage::OpenPage() {
    _mCurrentSortOrder = 0;
    _mAllMemberDatas.Clear();
    // Ids without a member are left out, and a member listed twice is added once, so a row index
    // stands for exactly one member.
    for (const int32_t id : family->GetMemberIdLst())
        if (const Ref<FamilyMember> member = family->GetMember(id); member && !_mAllMemberDatas.Contains(member))
            _mAllMemberDatas.Add(member);
    StartSort(kFirstSort, SortOrder::Down);
    _mEmailBtn->SetIsEnabled(FamilyManager::CheckSelfMemberRight(FamilyRights::SendFamilyMail));
    // The selection is found again once the sort has ended, by the selected member's id.
    const bool dissolves = FamilyManager::CheckSelfMemberRight(FamilyRights::DimissGroupLeader);
    _mExitBtnItem->Description->SetText(
        StringsMgr::Get(dissolves ? "C_STR_CLAN_DISSLOVECLANTITLE" : "C_STR_CLAN_QUITCLANTITLE"));
    _mExitBtnItem->Owner()->SetName(dissolves ? "dissolve" : "quit");
}

void UIFamilyMemberListPage::StartSort(int32_t sortType, SortOrder order) {
    StartRoutine(SortMemberData(sortType, order));
}

// A coroutine that suspends twice before it draws. Its parameters are taken by value so that they
// survive the suspensions. Until the last line IsSorting returns true.
Routine UIFamilyMemberListPage::SortMemberData(int32_t sortType, SortOrder order) {
    // Despite its name, the field holds the sort type; the direction is not stored in it.
    _mCurrentSortOrder = sortType;
    _mSortFlag = true;
    co_await NextFrame();
    const Comparison compare = ComparerOf(sortType, order);
    // The comparers return a negative, zero or positive number, whereas Sort wants to know whether
    // x comes before y. Equal members must give false, hence `< 0` and not `<= 0`.
    _mAllMemberDatas.Sort([&](const Ref<FamilyMember>& x, const Ref<FamilyMember>& y) { return compare(x, y) < 0; });
    co_await FixedStep();
    // Looks up the selected member's new place by id. If the member with id 17 was in row 5 and is
    // now in row 2, this gives 2; with no selection, or if that member has left, it gives -1.
    const int32_t selected = _mAllMemberDatas.FindIndex([this](const Ref<FamilyMember>& member) {
        return _curSelectMemberId != 0 && member->Id == _curSelectMemberId;
    });
    InitScrollContent(_mAllMemberDatas.Count(), selected - 1);
    SetSortBtnType(sortType, order);
    // Rows drawn just before may still have used the index from before the sort; this call stores
    // the new one and broadcasts it, so the highlight moves with the member. With -1 the selection
    // is cleared. `false` keeps the interaction window shut, since nobody clicked.
    OnClickMember(selected, false);
    _mSortFlag = false;
}

// Searches by id and not by _curSelectMemberIdx, because that index is out of date between the
// sorting of the list and the end of the routine.
Ref<FamilyMember> UIFamilyMemberListPage::Selected() const {
    if (_curSelectMemberId == 0) return nullptr;
    const int32_t at = _mAllMemberDatas.FindIndex(
        [this](const Ref<FamilyMember>& member) { return member->Id == _curSelectMemberId; });
    return at >= 0 ? _mAllMemberDatas[at] : nullptr;
}

// A name such as "sort_2_1" means sort type 2, direction Down, and "Item_5" means row 5. Sorting,
// row clicks, recruiting and mail come first because they need no selection; the actions further
// down work on the selected member and do nothing without one.
void UIFamilyMemberListPage::OnClickEvent(const Ref<SceneObject>& argObj) {
    const List<std::string> parts = Text::Split(argObj->Name(), '_');
    const std::string& action = parts[0];
    if (action == "sort") {
        // Stops a sort still under way, so that two routines do not rearrange the same list in
        // turn.
        StopRoutines();
        StartSort(Parse<int32_t>(parts[1]), Parse<int32_t>(parts[2]) != 0 ? SortOrder::Down : SortOrder::Up);
        return;
    }
    if (action == "Item") return OnClickMember(Parse<int32_t>(parts[1]), true);
    if (action == "sendMsg") return OnSendRecruitMsg();
    if (action == "email") return OnClickEmailBtn();

    const Ref<FamilyMember> member = Selected();
    if (!member) return;
    FamilyManager& families = FamilyManager::Instance();
    if (action == "set") {
        families.AppointViceCaptain(member->Id);
    } else if (action == "fire") {
        families.DismissViceCaptain(member->Id);
    } else if (action == "captain") {
        families.AssignCaptain(member->Id);
    } else if (action == "setGroupLeader") {
        families.AppointGroupLeader(member->Id, kAppointedGroup);
    } else if (action == "dismissGroupLeader") {
        // Dismissal takes the group from the member, while an appointment from this page uses the
        // fixed kAppointedGroup.
        families.DismissGroupLeader(member->Id, member->GroupIdx);
    } else if (action == "inviteGroupMember") {
        if (FamilyManager::CheckSelfPosition(FamilyPosition::GroupLeader)) families.InviteGroupMember(member->Name);
    } else if (action == "expelGroupMember") {
        if (FamilyManager::CheckSelfPosition(FamilyPosition::GroupLeader)) families.ExpelGroupMember(member->Id);
    }
}

void UIFamilyMemberListPage::OnUpdateItem(const Ref<SceneObject>& arg, int32_t idx,
                                          const Ref<ScrollViewExtension>& /*sc*/) {
    const Ref<UIFamilyMemberInfo> row = arg->GetComponent<UIFamilyMemberInfo>();
    // An index beyond the current list is ignored, which covers a list that has become shorter.
    if (!row || !_mAllMemberDatas.HasIndex(idx)) return;
    row->UpdateShow(_mAllMemberDatas[idx]);
    // A row that scrolls into view keeps the look of the selection.
    row->SelectBGChange(idx == _curSelectMemberIdx);
}

// The player's own row cannot be selected: the click is dropped before anything changes, and the
// former selection stays.
void UIFamilyMemberListPage::OnClickMember(int32_t memberIdx, bool rClick) {
    if (IsSelf(memberIdx)) return;
    Messenger<int32_t>::Broadcast(Key::TongMemberListAll, memberIdx);
    _curSelectMemberIdx = memberIdx;
    // An index outside the list, such as -1, stores id 0, the mark for no selection.
    _curSelectMemberId = _mAllMemberDatas.HasIndex(memberIdx) ? _mAllMemberDatas[memberIdx]->Id : 0;
    RefreshAllRightBtns();
    // `rClick` is true for a click on a row and false for the call that restores the selection
    // after a sort.
    if (memberIdx != -1 && rClick && _mAllMemberDatas.HasIndex(memberIdx))
        InteractBtnManager::Instance().OpenPlayerInteractUI(_mAllMemberDatas[memberIdx]->Name, kInteractFromFamily);
}

// Compares names with the player's character. While there is no character the answer is false for
// all rows.
bool UIFamilyMemberListPage::IsSelf(int32_t memberIdx) const {
    const Ref<Npc> npc = Player::me()->npc;
    return _mAllMemberDatas.HasIndex(memberIdx) && npc && _mAllMemberDatas[memberIdx]->Name == npc->name;
}

void UIFamilyMemberListPage::RefreshAllRightBtns() {
    _mSendMsgBtn->SetIsEnabled(FamilyManager::CheckSelfMemberRight(FamilyRights::SendRecruitMsg));
}

void UIFamilyMemberListPage::RefreshFigureBtn(FamilyRights selfRight, FamilyRights targetRight,
                                              const Ref<WidgetButton>& btn) {
    const Ref<FamilyMember> member = Selected();
    // The order matters: without a selection the test ends at `member`, so CheckMemberRight gets
    // no null member.
    btn->SetIsEnabled(member && FamilyManager::CheckSelfMemberRight(selfRight) &&
                      FamilyManager::CheckMemberRight(member, targetRight));
}

void UIFamilyMemberListPage::SetSortBtnType(int32_t sortType, SortOrder order) {
    for (int32_t k = 0; k < _mSortSprites.Count(); ++k) {
        const Ref<WidgetSprite>& arrow = _mSortSprites[k];
        const int32_t type = k + 1;
        if (type != sortType) {
            // The other headers keep their names, and with them the direction of their next click.
            // Coming back to a column therefore sorts it the opposite way from its last sort.
            arrow->SetSpriteName(std::string(kOtherArrow));
            arrow->SetColor(Color::Black());
            continue;
        }
        arrow->SetSpriteName(std::string(kSortedArrow));
        arrow->SetColor(Color::White());
        arrow->GetTransform()->SetLocalScale(order == SortOrder::Down ? Vector3(1, 1, 1) : Vector3(1, -1, 1));
        // The header's name holds the direction of the next click, not the current one. After type
        // 2 was sorted Down it is called "sort_2_0"; OnClickEvent reads 0 as Up, sorts, and the
        // name becomes "sort_2_1".
        arrow->Owner()->Parent()->SetName(Format("sort_{0}_{1}", type, order == SortOrder::Down ? 0 : 1));
    }
}

void UIFamilyMemberListPage::OnSendRecruitMsg() {
    // The time is kept in the player's task values and not in the page, so closing the page does
    // not end the cool-down.
    const int32_t last = Player::me()->GetTaskValue(kRecruitGroup, kRecruitTime);
    const int64_t now = GameUtils::GetTime();
    // The limit itself still counts as waiting. With a last message at 1000 and 30 seconds of
    // cool-down, a try at 1010 is refused with 20 seconds left, and the first one to pass is at
    // 1031.
    if (now - last <= nSendCDTime) {
        UIManager::PushScreenTip(StringsMgr::Get("Key_FamilyChatCoolDownTime", last + nSendCDTime - now));
        return;
    }
    const Ref<Chat::ChatInputLinkInfo> link = Chat::ChatLinkProcess::Instance().MakeLinkInfo(
        static_cast<int32_t>(Chat::eChatLinkType::familyinfo), {Any(family->Id), Any(family->Name())});
    // A message that did not go out neither counts as sent nor starts the cool-down.
    if (!ChatManager::Instance().SendChatLink(static_cast<int32_t>(Chat::eChatChannel::Country), "", link)) return;
    UIManager::PushScreenTip(StringsMgr::Get("Key_FamilySendMsgSuccess"));
    Player::me()->SetTaskValue(kRecruitGroup, kRecruitTime, static_cast<int32_t>(now));
}

void UIFamilyMemberListPage::OnClickEmailBtn() {
    _mEmailObj->Owner()->SetActive(true);
    _mEmailObj->OpenPage();
}
