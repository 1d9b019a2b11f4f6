/*
 * Shows the own player's life and mana, and slides or switches the task and team panel in answer
 * to clicks and messages. The bars are read afresh from Player::me() on each change, as the
 * messages carry no figures. The damage rank belongs to a script, which hands over its table by
 * Key_GetuiBossDamageRankInLua; until then refreshes are ignored. It shares the panel with
 * UIMainTaskTeam, so showing it unselects the tabs there, and leaving it picks a task page again.
 */
#include "hud/main/UIMainLeftTop.h"

#include "activities/ActivityEvents.h"
#include "hud/BarFill.h"
#include "hud/HudEvents.h"
#include "hud/main/ButtonNames.h"
#include "lua/LuaValues.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "ui/UIEvents.h"
#include "ui/UIHelper.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
#include "widgets/tween/WidgetTweens.h"
#include "world/WorldEvents.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

void ShowBar(UIGeneralItem& bar, float fill, const std::string& text) {
    bar.Icon->SetFillAmount(fill);
    bar.Description->SetText(text);
}

}  // namespace

void UIMainLeftTop::Init(const Ref<UIInfo>& uiInfo) {
    using namespace MessengerKeyDefine;
    UIMainWorldPanel::Init(uiInfo);
    UIHelper::AddBtnClickEvent(TaskAndTeamSwitchBtn, this, "OnClickEvent", {Any(TaskAndTeamSwitchBtn->Owner())});
    UIHelper::AddTweenerFinishEvent(TaskAndTeamObj->GetComponent<Tweener>(), this, "OnTweenOver",
                                    {Any(TaskAndTeamObj)});
    UIHelper::AddBtnClickEvent(mBossDamageBtn, this, "OnClickEvent", mBossDamageBtn);

    mSubscriptions.Add<>(Key_PlayerLifeChange, {this, &UIMainLeftTop::OnPlayerLifeChange});
    mSubscriptions.Add<>(Key_PlayerManaChange, {this, &UIMainLeftTop::OnPlayerManaChange});
    mSubscriptions.Add<bool>(Key_ShowleftTopShrink, {this, &UIMainLeftTop::ShowleftTopShrink});
    mSubscriptions.Add<Ref<LuaTable>>(Key_GetuiBossDamageRankInLua, {this, &UIMainLeftTop::OnGetuiBossDamageRankInLua});
    mSubscriptions.Add<bool>(Key_RefreshBossDamageRankUI, {this, &UIMainLeftTop::NoticeRereshBossDamageRankUI});
    mSubscriptions.Add<Ref<Object>>(Key_GetWorldBossDamageList, {this, &UIMainLeftTop::SendWorldBossDamageDatas});
}

void UIMainLeftTop::OnPlayerLifeChange() {
    if (!MyBloodItem) return;
    const Ref<Npc>& me = Player::me()->npc;
    // Without a character this bar stands full and has no figures, while the mana bar stands
    // empty.
    if (!me) return ShowBar(*MyBloodItem, 1, "");
    const int64_t life = me->currentLife(), most = me->currentLifeMax;
    ShowBar(*MyBloodItem, BarFill(life, most), Format("{0}/{1}", life, most));
}

void UIMainLeftTop::OnPlayerManaChange() {
    if (!MyShieldBloodItem) return;
    const Ref<Npc>& me = Player::me()->npc;
    if (!me || me->currentManaShield < 1) return ShowBar(*MyShieldBloodItem, 0, "");
    // Divides as double and by at least 1, so a maximum of 0 cannot divide by zero. 300 of 1200
    // fills 0.25.
    const auto mana = static_cast<float>(static_cast<double>(me->currentMana) / std::max(me->currentManaMax, 1));
    // The figures need the shield state. Without it the text says in red that the shield is
    // broken, while the fill still follows the mana.
    ShowBar(*MyShieldBloodItem, mana,
            me->HaveState(NPC_STATE::emSTATE_SHIELD) ? Format("{0}/{1}", me->currentMana, me->currentManaMax)
                                                     : "[FF0000]盾破[-]");
}

void UIMainLeftTop::OnClickEvent(const Ref<SceneObject>& obj) {
    const std::string_view button = ButtonKind(*obj);
    if (button == "bossBtn") return ShowBossRank();
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    // A panel on its way counts as off the screen while x is below 0, so a click at -300 brings it
    // back in. Maps of type zeromission ignore the button.
    if (button == "leftTopShrinkBtn" && !(map && map->mapType == "zeromission"))
        ShowleftTopShrink(TaskAndTeamObj->GetTransform()->LocalPosition().x < 0);
}

void UIMainLeftTop::ShowleftTopShrink(bool show) {
    constexpr Vector3 kOnScreen{0, -35, 0}, kOffScreen{-678, -35, 0};
    constexpr float kSeconds = 0.3f;
    TweenPosition::Begin(TaskAndTeamObj, kSeconds, show ? kOnScreen : kOffScreen);
}

void UIMainLeftTop::OnTweenOver(const Ref<SceneObject>& obj) {
    // The half turn adds to the present angle, so a slide out and back leaves the button as it
    // was.
    if (obj == TaskAndTeamObj) TaskAndTeamSwitchBtn->GetTransform()->Rotate({0, 0, 180});
}

void UIMainLeftTop::ShowBossRank() {
    mTaskAndTeam->UnSelAll();
    mBossDamageBtn->GetComponentInChildren<WidgetSprite>(Hidden::Include)->SetSpriteName("rw_xiaoyuan_sel");
    mBossDamageRankObj->SetActive(true);
}

void UIMainLeftTop::NoticeRereshBossDamageRankUI(bool refresh) {
    using enum UIMainTaskTeam::eShowType;
    if (!uiBossDamageRank) return;
    const bool display = uiBossDamageRank->CallMethod<bool>("IsDisplay") && refresh;
    // The rank comes forward when its button was not showing yet, or when mPlayerClicked is not
    // set. With the button up and the flag set, the page in view stays.
    if (display && !(mBossDamageBtn->Active() && mTaskAndTeam->mPlayerClicked)) ShowBossRank();
    if (!display && mBossDamageRankObj->Active()) {
        const bool inDungeon = MapManager::Instance().IsShowDngTask(LevelManager::Instance().currentMapId);
        mTaskAndTeam->SetShowType(inDungeon ? DngTask : Task);
        mBossDamageRankObj->SetActive(false);
    }
    // Last, as the test above reads whether the button was showing before this call.
    mBossDamageBtn->SetActive(display);
}

void UIMainLeftTop::SendWorldBossDamageDatas(const Ref<Object>& dataList) {
    if (uiBossDamageRank)
        uiBossDamageRank->CallMethod("RefreshRankUIByTable", dataList);
    else
        mBossDamageRankObj->SetActive(true);  // which starts its script
}
