/*
 * Shows the family boss ranking under two tabs that share one list. Opening the window selects the
 * family tab, and a click on a menu item selects a tab by the item's object name. Selecting a tab
 * sets the column heading, moves the mark and refills the list from FamilyBossRankManager; the
 * member tab also shows the player's own score.
 */
#include "social/family/windows/boss/UIFamilyBossRank.h"

#include "base/Format.h"
#include "engine/scene/SceneObject.h"
#include "social/family/FamilyBossRankManager.h"
#include "social/family/windows/boss/FamilyBossDamageRank.h"
#include "ui/UIManager.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

constexpr std::string_view kFamilies = "幫會";
constexpr std::string_view kMembers = "成員";

FamilyBossRankManager& Ranks() { return FamilyBossRankManager::Instance(); }

}  // namespace

void UIFamilyBossRank::OnActivate() {
    UIBase::OnActivate();
    // Reads the first menu entry as the family tab, so the order of menuList matters here.
    if (!menuList.IsEmpty() && menuList[0]) SelectFamily(menuList[0]);
}

void UIFamilyBossRank::OnClickEvent(const Ref<SceneObject>& menu) {
    const std::string& name = menu->Name();
    if (name == "menuItem_1")
        SelectFamily(menu);
    else if (name == "menuItem_2")
        SelectPlayer(menu);
    else if (name == "closeBtn")
        UIManager::Instance().CloseUI(Owner()->Name(), false);
}

void UIFamilyBossRank::SelectFamily(const Ref<SceneObject>& menu) {
    nameLabel->SetText(kFamilies);
    MarkTab(menu);
    myScore->ExtObj->SetActive(false);
    damageRank->RefreshUI(Ranks().GetFamilyData(), FamilyBossRankType::FAMILY);
}

void UIFamilyBossRank::SelectPlayer(const Ref<SceneObject>& menu) {
    nameLabel->SetText(kMembers);
    MarkTab(menu);
    myScore->ExtObj->SetActive(true);
    damageRank->RefreshUI(Ranks().GetMemberData(), FamilyBossRankType::PERSONAL);
    ShowMyScore();
}

void UIFamilyBossRank::MarkTab(const Ref<SceneObject>& menu) {
    selectMark->Owner()->SetActive(true);
    const Ref<Transform> mark = selectMark->GetTransform();
    // One mark serves both tabs: it becomes a child of the chosen one, and the zero local position
    // then puts it at that tab's origin.
    mark->SetParent(menu->GetTransform(), Keep::Local);
    mark->SetLocalPosition({});
}

// A player who is not in the list sees no place and no damage rather than another tab's or an earlier fight's.
void UIFamilyBossRank::ShowMyScore() {
    const std::string me = Player::me()->GetPlayerName();
    const List<FamilyBossDamageRankData>& members = Ranks().GetMemberData();
    // The own entry is found by player name. The index counts from 0 and is negative when nothing
    // matches, so an entry at index 4 shows as place 5.
    const int32_t place = members.FindIndex([&](const FamilyBossDamageRankData& entry) { return entry.name == me; });
    myScore->Description->SetText(place < 0 ? "" : ToText(place + 1));
    myScore->ExtLabel->SetText(place < 0 ? "" : ToText(members[place].damage));
}
