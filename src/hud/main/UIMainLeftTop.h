#pragma once

#include "hud/main/UIMainSubBase.h"
#include "hud/main/UIMainTaskTeam.h"
#include "widgets/controls/WidgetButton.h"

class LuaTable;

/// The own player's bars, and the panel that shows tasks, the team or the damage done to a world boss.
class UIMainLeftTop final : public UIMainWorldPanel {
public:
    /// In each, `Icon` is the filled sprite and `Description` the figures.
    Ref<UIGeneralItem> MyBloodItem;
    Ref<UIGeneralItem> MyShieldBloodItem;
    Ref<SceneObject> TaskAndTeamObj;
    Ref<WidgetButton> TaskAndTeamSwitchBtn;
    Ref<UIMainTaskTeam> mTaskAndTeam;
    Ref<SceneObject> mBossDamageRankObj;
    Ref<SceneObject> mBossDamageBtn;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void OnClickEvent(const Ref<SceneObject>& obj) override;

    void OnPlayerLifeChange();
    void OnPlayerManaChange();
    /// Slides the panel onto the screen, or off it.
    void ShowleftTopShrink(bool show);
    void OnTweenOver(const Ref<SceneObject>& obj);

    void OnGetuiBossDamageRankInLua(const Ref<LuaTable>& tb) { uiBossDamageRank = tb; }
    void NoticeRereshBossDamageRankUI(bool refresh);
    void SendWorldBossDamageDatas(const Ref<Object>& dataList);

private:
    void ShowBossRank();

    /// The rank's script, once it has announced itself.
    Ref<LuaTable> uiBossDamageRank;
};
