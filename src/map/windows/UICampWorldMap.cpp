/*
 * Fills one item for each camp when created, and asks the scripts for the alliance each time it is
 * activated. The answer comes back as a message and recolours the names. A camp's number travels
 * in the name of its item's object, from which a click reads it to send the world map window to
 * that camp.
 */
#include "map/windows/UICampWorldMap.h"

#include "activities/ActivityEvents.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "lua/LuaScriptMgr.h"
#include "map/MapManager.h"
#include "map/windows/UIWorldMap.h"
#include "ui/UIBaseWindow.h"
#include "ui/UIHelper.h"
#include "ui/controls/AutoSetUITexture.h"
#include "ui/controls/UIMainGeneralItem.h"
#include "widgets/WidgetTexture.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

void UICampWorldMap::OnCreate() {
    const List<CampWorldMapInfo>& camps = MapManager::Instance().mListCampWorld;
    // The shorter list sets the end, so spare items or spare camps are passed over.
    for (int32_t camp = 0; camp < std::min(mCampItems.Count(), camps.Count()); ++camp) {
        const Ref<UIMainGeneralItem>& item = mCampItems[camp];
        const CampWorldMapInfo& row = camps[camp];
        UIHelper::AddBtnClickEvent(item->Owner(), this, "OnClickEvent", item->Owner());
        item->Description->SetText(row.szName);
        if (item->ExtObj)
            if (const Ref<WidgetTexture> icon = item->ExtObj->GetComponent<WidgetTexture>())
                mTexContent.Add(UIHelper::LoadTex(icon, "minimap/" + row.campIconName, row.campIconName, true));
        if (item->ExtLabel) item->ExtLabel->Owner()->SetActive(camp == Player::me()->GetCamp());
        // The name is what `OnClickEvent` parses: "Camp_3" splits into "Camp" and "3", and so
        // selects camp 3.
        item->Owner()->SetName(Format("Camp_{0}", camp));
    }
}

void UICampWorldMap::OnActivate() {
    // Subscribed before the scripts are asked, so that an answer sent during the call is not
    // missed.
    mSubscriptions.Add<Ref<LuaTable>>(MessengerKeyDefine::Key_ShowCampViewInfo,
                                      {this, &UICampWorldMap::ShowCampViewInfo});
    if (const Ref<LuaFunction> ask = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("CampManager.GetCampInfo"))
        ask->Call();
}

void UICampWorldMap::OnDispose() {
    for (const Ref<UITextureContext>& picture : mTexContent) picture->Release();
    mTexContent.Clear();
}

void UICampWorldMap::ShowCampViewInfo(const Ref<LuaTable>& tbData) {
    const List<CampWorldMapInfo>& camps = MapManager::Instance().mListCampWorld;
    // Without a table the ally is 0, which puts each camp but the player's own into the neutral
    // branch.
    const int32_t ally = tbData ? tbData->Get<int32_t>("nAllianceCampId") : 0;
    const int32_t own = Player::me()->GetCamp();
    for (int32_t camp = 0; camp < std::min(mCampItems.Count(), camps.Count()); ++camp) {
        const Ref<WidgetLabel>& name = mCampItems[camp]->Description;
        // With own camp 2 and ally 3, camp 2 turns green, 3 blue and 1 red, while camp 0 gets the
        // gradient. Without an ally no camp is red.
        if (camp == own) {
            name->SetText(Format("[00ff00]{0}[-]", camps[camp].szName));
        } else if (camp < 1 || ally < 1) {
            name->SetGradient(true);
        } else {
            name->SetGradient(false);
            name->SetText(Format(camp == ally ? "[0000ff]{0}[-]" : "[ff0000]{0}[-]", camps[camp].szName));
        }
    }
}

void UICampWorldMap::OnClickEvent(const Ref<SceneObject>& go) {
    const List<std::string> parts = Text::Split(go->Name(), '_');
    if (parts[0] != "Camp" || parts.Count() < 2) return;
    const std::optional<int32_t> camp = TryParse<int32_t>(parts[1]);
    const Ref<UIWorldMap> window = UIWorldMap::Opened();
    if (!camp || !window) return;
    // Set before the tab changes, so that whatever the change runs already finds the chosen camp.
    window->nSelCampId = *camp;
    window->BaseWindow->SelectTab("WorldMap");
}
