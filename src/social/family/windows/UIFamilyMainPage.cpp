/*
 * Fills the main page of the family window and carries out its button clicks. OnActivate
 * subscribes, asks FamilyManager for members and info, and draws what is already known; later
 * events redraw the whole page, the notice, the history or the buildings. Clicks arrive in
 * OnClickEvent, where the clicked object's name selects the action. Publishing a notice and
 * showing the history go through FamilyManager, and their events bring the text back to the
 * labels. The buildings' rows are tied together by index, so their order matters.
 */
#include "social/family/windows/UIFamilyMainPage.h"

#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/UIHelperChat.h"
#include "chat/windows/UIRedPacketData.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "social/SocialEvents.h"
#include "social/family/FamilyManager.h"
#include "social/family/FamilyProxy.h"
#include "social/family/FamilySettingMgr.h"
#include "social/family/windows/UINoticeWidget.h"
#include "tasks/TaskValueMessenger.h"
#include "ui/UIBase.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"
#include "world/player/PlayerManager.h"

namespace {

namespace Key = MessengerKeyDefine;

constexpr char kWindow[] = "UIFamily";
constexpr int32_t kBuildingGroup = 4399;
/// The new tavern's notice.
constexpr int32_t kNewTavernGroup = 4531;
constexpr int32_t kNewTavernNotice = 1;
constexpr std::string_view kNoSettingText = "[ff0000]{0}[-]";
constexpr std::string_view kNoHallRow = "∞";

std::string Words(std::string_view key) { return StringsMgr::Get(key); }

/// The text of a building's label.
std::string BuildingText(int32_t index, int32_t level, const Ref<BaseBuildingSetting>& setting) {
    // The order of these tests decides the text. A missing setting comes first because the later
    // lines read its name; level 0 then reads as not open, even for the shop; an open shop shows
    // its name alone, and another building at level 3 shows its name with the 3.
    if (!setting) return Format(kNoSettingText, Words("G_MagicDesc_18"));
    if (level < 1) return StringsMgr::Get("UIFamily_BuildingNotOpen", setting->BuildingName);
    if (index == static_cast<int32_t>(FamilyBuildingType::Shop)) return setting->BuildingName;
    return StringsMgr::Get("UIFamily_BuildingName", setting->BuildingName, level);
}

}  // namespace

void UIFamilyMainPage::OnCreate() {
    // Must be set by the time the page is first activated: RefreshMainPage reads it without a
    // test.
    family = FamilyManager::Instance().SelfFamily;
    // Subscribed once at creation. Doing it in OnActivate would add a handler with each
    // activation, and one accept would publish several times.
    _mNoticeWidget->onClickAcceptBtn += {this, &UIFamilyMainPage::PublishAnnouncement};
    // The button's own object is passed along as the argument, since OnClickEvent works from its
    // name.
    UIHelper::AddBtnClickEvent(closeHistoryBtn->Owner(), this, "OnClickEvent", closeHistoryBtn->Owner());
}

void UIFamilyMainPage::OnActivate() {
    // Listening starts before the two requests, so an event they raise at once is not missed.
    Listen(true);
    FamilyManager::Instance().ShowSelfFamilyMembers();
    FamilyManager::Instance().ShowSelfFamilyInfo();
    RefreshMainPage();
}

void UIFamilyMainPage::OnDeactivate() { Listen(false); }

void UIFamilyMainPage::Listen(bool on) {
    // The callbacks are built anew on each call, for removal as well as for adding. Both branches
    // must name the same methods and keys, or a listener would outlive the page's activity.
    const Callback<> refresh{this, &UIFamilyMainPage::RefreshMainPage};
    const Callback<> notice{this, &UIFamilyMainPage::RefreshNotice};
    const Callback<std::string> history{this, &UIFamilyMainPage::RefreshHistory};
    const TaskValueMessenger::Listener values{this, &UIFamilyMainPage::TaskValueChange};
    if (on) {
        Messenger<>::AddListener(Key::FamilyMsg_RefreshMainPage, refresh);
        Messenger<>::AddListener(Key::FamilyMsg_PublishAnnounce, notice);
        Messenger<std::string>::AddListener(Key::FamilyMsg_ShowHistory, history);
        TaskValueMessenger::AddListener(values, {kBuildingGroup});
    } else {
        Messenger<>::RemoveListener(Key::FamilyMsg_RefreshMainPage, refresh);
        Messenger<>::RemoveListener(Key::FamilyMsg_PublishAnnounce, notice);
        Messenger<std::string>::RemoveListener(Key::FamilyMsg_ShowHistory, history);
        TaskValueMessenger::RemoveListener(values, {kBuildingGroup});
    }
}

void UIFamilyMainPage::RefreshMainPage() {
    _mFamilyName->SetText(family->Name());
    // Without a record for the captain the label keeps its former text.
    if (const Ref<FamilyMember> captain = family->GetMember(family->Captain)) _mLeaderName->SetText(captain->Name);
    _mFamilyLevel->SetText(std::to_string(family->Level()));
    int32_t online = 0;
    // Ids without a member record are left out of the online count, though GetMemberCount below
    // may still include them.
    for (const int32_t id : family->GetMemberIdLst())
        if (const Ref<FamilyMember> member = family->GetMember(id); member && member->Online > 0) ++online;
    RefreshBuildingInfo();
    _mFamilyMoney->SetText(std::to_string(family->FamilyMoney));
    _mSelfFamilyMoney->SetText(std::to_string(family->SelfMoney));
    if (const Ref<FamilyMember> self = FamilyManager::Instance().SelfMember)
        _mFamilyContribution->SetText(std::to_string(self->WeeklyContribution));
    const Ref<BaseBuildingSetting> halls = FamilySettingMgr::Instance().GetBaseBuildingSetting(0);
    // Both the setting and its hall form may be absent; the upkeep and member labels then keep
    // their former text.
    const Ref<FamilyHallSettingData> hall = halls ? halls->ToHall() : nullptr;
    if (hall) {
        const Ref<FamilyHallSettingData::HallDataDetail> row = hall->GetHallData(family->Level());
        _mDailyCost->SetText(row ? std::to_string(row->maintainMoneyCost) : std::string(kNoHallRow));
        // Without a row for the level the maximum is unknown, and shows as the upkeep does.
        _mMemberNum->SetText(Format("{0}/{1}/{2}", online, family->GetMemberCount(),
                                    row ? std::to_string(row->maxMemberCnt) : std::string(kNoHallRow)));
    }
    RefreshNotice();
    UpdateMapBtnState();
}

void UIFamilyMainPage::RefreshBuildingInfo() {
    // One index serves the item, the level, the setting and the building type, so _mBuildingItems
    // has to follow the order of FamilyBuildingType, with no more items than BuildingLv has
    // levels.
    for (int32_t index = 0; index < _mBuildingItems.Count(); ++index) {
        const Ref<UIMainGeneralItem>& item = _mBuildingItems[index];
        const int32_t level = family->BuildingLv[index];
        const Ref<BaseBuildingSetting> setting = FamilySettingMgr::Instance().GetBaseBuildingSetting(index);
        item->Description->SetText(BuildingText(index, level, setting));
        switch (static_cast<FamilyBuildingType>(index)) {
            case FamilyBuildingType::Hall:
                UIHelper::SetActive(item->ExtObj, FamilyManager::Instance().FamilyBuildCanUpgrade());
                break;
            case FamilyBuildingType::Bank:
                UIHelper::SetActive(item->ExtObj, LuaScriptMgr::GetLuaMemberInPath<bool>("FamilyBonusSetting.HasTips"));
                break;
            case FamilyBuildingType::Shop: UIHelper::SetActive(item->ExtObj, FamilyProxy::CheckDonateTip()); break;
            case FamilyBuildingType::MilitaryHouse:
                UIHelper::SetActive(item->ExtObj, FamilyManager::Instance().HasMilitarySkillUpgrage());
                break;
            case FamilyBuildingType::NewTarvern:
                UIHelper::SetActive(item->ExtObj, Player::me()->GetTaskValue(kNewTavernGroup, kNewTavernNotice) > 0);
                break;
            // Other buildings have their text set, but their ExtObj is left as it was.
            default: break;
        }
    }
}

void UIFamilyMainPage::RefreshNotice() {
    _mNoticeWidget->Show(family->Announce, FamilyManager::CheckSelfMemberRight(FamilyRights::EditAnnounce));
}

void UIFamilyMainPage::UpdateMapBtnState() {
    // One of the two buttons shows at a time: exit inside a family territory, enter elsewhere.
    const bool inTerritory = MapManager::Instance().IsFamilyMap(LevelManager::Instance().currentMapId);
    UIHelper::SetActive(btnExitMap, inTerritory);
    UIHelper::SetActive(btnEnterMap, !inTerritory);
}

void UIFamilyMainPage::OnClickEvent(const Ref<SceneObject>& arg) {
    // The name carries the action and, after an underscore, its argument: building_3 gives
    // "building" and "3" and opens the third building's window. An argument ends at the next
    // underscore, so openUI_A_B would open A. A bare "building" or "openUI" fails the HasIndex
    // test and ends at the tip.
    const List<std::string> parts = Text::Split(arg->Name(), '_');
    const std::string& action = parts[0];
    UIManager& windows = UIManager::Instance();
    if (action == "closeHistory") {
        ShowHistory(false);
    } else if (action == "showHistory") {
        ShowHistory(true);
    } else if (action == "exitMap") {
        windows.CloseUI(kWindow);
        ExitFamilyMap();
    } else if (action == "map") {
        PlayerManager::Instance().OnClickStopMainPlayerAI();
        windows.CloseUI(kWindow);
        EnterFamilyMap();
    } else if (action == "otherFamilys") {
        UIHelper::SetActive(_mOtherFamilyListPage, true);
    } else if (action == "building" && parts.HasIndex(1)) {
        ClickBuilding(Parse<int32_t>(parts[1]));
    } else if (action == "RedBagsBtn") {
        // The family window stays open here and is passed to OpenUITrack, whereas openUI closes it
        // after opening the other.
        windows.OpenUITrack(windows.GetUIByName(kWindow), "UIRedPacket", New<UIRedPacketData>());
    } else if (action == "openUI" && parts.HasIndex(1)) {
        windows.OpenUI(parts[1]);
        windows.CloseUI(kWindow);
    } else {
        UIManager::PushScreenTip("not Open");
    }
}

void UIFamilyMainPage::ClickBuilding(int32_t buildId) {
    // Building ids in the button names count from 1, while _mBuildingItems counts from 0; id 6 is
    // therefore item 5.
    UIManager& windows = UIManager::Instance();
    switch (buildId) {
        case 1: windows.OpenUI("UIFamilyBuilding"); break;
        case 2: windows.OpenUITrack(Owner()->GetComponentInParent<UIBase>(), "UIFamilyBonus"); break;
        case 3: windows.OpenUI("UIFamilyboite"); break;
        case 4: windows.OpenUI("UIFamilyContribution"); break;
        case 5: windows.OpenUI("UIFamilyMilitary"); break;
        case 6:
            // The mark goes out at the click. That is local to the page: the next
            // RefreshBuildingInfo sets marks from the game's values again.
            if (const Ref<SceneObject>& dot = _mBuildingItems[5]->ExtObj; dot && dot->Active()) dot->SetActive(false);
            windows.OpenUI("UIFamilyTavern");
            break;
        default: break;
    }
}

void UIFamilyMainPage::EnterFamilyMap() { FamilyManager::Instance().EnterTerritory(); }

void UIFamilyMainPage::ExitFamilyMap() {
    const Ref<Npc> npc = Player::me()->npc;
    // A sitting player gets a tip and stays on the map. Without an npc there is nothing to test,
    // and the exit goes ahead.
    if (npc && npc->doing == NPC_DOING::do_sit) {
        UIManager::PushScreenTip(Words("CanNotCallOutCurMap"));
        return;
    }
    FamilyManager::Instance().ExitTerritory();
}

void UIFamilyMainPage::ShowHistory(bool show) {
    // This only asks for the history; the text comes through FamilyMsg_ShowHistory to
    // RefreshHistory. Until then the opened panel shows what the label last held.
    if (show) FamilyManager::Instance().ShowHistory();
    UIHelper::SetActive(_mHistoryObj, show);
}

void UIFamilyMainPage::PublishAnnouncement(const std::string& str) {
    // Text that the filter catches is turned away here with a tip, so it never reaches
    // FamilyManager.
    if (UIHelper::StringIsInFilter(str)) {
        UIManager::PushScreenTip(Words("C_STR_ProfileTips3"));
        return;
    }
    FamilyManager::Instance().PublishAnnounce(str);
}

void UIFamilyMainPage::RefreshHistory(const std::string& history) { _mHistoryLabel->SetText(history); }

void UIFamilyMainPage::TaskValueChange(int32_t nGroupId, int32_t /*nTaskID*/, int32_t /*val*/) {
    // A change in the building group redraws all buildings, whichever value changed, because
    // levels and marks are drawn together.
    if (nGroupId == kBuildingGroup) RefreshBuildingInfo();
}
