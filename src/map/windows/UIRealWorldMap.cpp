/*
 * Fills a camp's page of the world map with its cities, picture, title and relation to the
 * player's camp. UIRealWorldMap::Init builds the City rows from CityTemplate and then asks the
 * scripts for the camp's view; the relation line is filled when the Key_ShowCampViewInfo message
 * comes in. Rows refresh their owner text by message while they are active. A tap on a city stores
 * the choice in the open world map window and switches it to the "CurMap" tab.
 */
#include "map/windows/UIRealWorldMap.h"

#include "activities/ActivityEvents.h"
#include "activities/CampManager.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "data/StringsMgr.h"
#include "engine/scene/SceneObject.h"
#include "lua/LuaScriptMgr.h"
#include "map/LevelManager.h"
#include "map/MapManager.h"
#include "map/windows/UIWorldMap.h"
#include "social/SocialEvents.h"
#include "ui/UIBaseWindow.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "ui/controls/AutoSetUITexture.h"
#include "widgets/WidgetTexture.h"
#include "widgets/controls/WidgetButton.h"
#include "widgets/text/WidgetLabel.h"
#include "world/player/Player.h"

namespace {

// The field is emptied before the release, so a second call finds null and does nothing. This lets
// the same helper serve both replacing a picture and disposal.
void ReleasePicture(Ref<UITextureContext>& picture) {
    if (const Ref<UITextureContext> old = std::exchange(picture, nullptr)) old->Release();
}

// Does nothing when the scripts do not provide the function.
void AskCampView() {
    if (const Ref<LuaFunction> ask = LuaScriptMgr::GetLuaMemberInPath<LuaFunction>("CampManager.GetCampInfo"))
        ask->Call();
}

}  // namespace

// ---- A city

void City::OnActivate() {
    mSubscriptions.Add(MessengerKeyDefine::FamilyMsg_ShowFamilyBattleCity, {this, &City::ShowCityInfo});
}

void City::OnDispose() { ReleasePicture(mTextContent); }

void City::Init(const CityData& rData) {
    mCityData = rData;
    nMapID = rData.nMapId;
    mMapInfo = MapManager::Instance().GetMapSettingInfo(nMapID);
    Owner()->SetName(Format("City_{0}_{1}", rData.nCampId, rData.nMapId));
    // A city whose map has no settings hides its row; mMapInfo stays null, which OnClickEvent
    // checks.
    if (!mMapInfo) {
        Log::Error("no fund {0}/{1}in mapList.txt", rData.nCampId, rData.nMapId);
        return Owner()->SetActive(false);
    }
    // The required level itself is enough: for a map of level 30, a player of level 29 sees the
    // red label and is refused by OnClickEvent, while one of level 30 is let in.
    const bool tooLow = Player::me()->GetLevel() < mMapInfo->mMapLevel;
    LimitLevel->Owner()->SetActive(tooLow);
    if (tooLow)
        LimitLevel->SetText(Format("[FF0000]({0})[-]", StringsMgr::Get("C_STR_LEVELDESC", mMapInfo->mMapLevel)));
    CityName->SetText(mMapInfo->name);
    SetCityPosition();
    isMyCamp->SetActive(nMapID == LevelManager::Instance().currentMapId);
    // The picture of an earlier Init is released first, as the next line overwrites the reference
    // to it.
    ReleasePicture(mTextContent);
    mTextContent = UIHelper::LoadTex(Background, "minimap/" + rData.mMapIconName, rData.mMapIconName, true);
    ShowCityInfo();
}

void City::SetCityPosition() { GetTransform()->SetLocalPosition(mCityData.mIconPosition); }

// There are three outcomes: no data for the map, an owner id of 0 for a city nobody holds, and
// otherwise the name of the owning family.
void City::ShowCityInfo() {
    const Ref<LuaTable> city = CampManager::Instance().GetCityDataByMapId(nMapID);
    if (!city) return seizeLab->SetText(StringsMgr::Get("NoSeziedCity"));
    if (city->Get<int64_t>("OwnerFamilyId") != 0) return seizeLab->SetText(city->Get<std::string>("OwnerFamilyName"));
    seizeLab->SetText(StringsMgr::Get("Key_CityNotSeized"));
}

void City::OnClickEvent(const Ref<SceneObject>& /*go*/) {
    if (!mMapInfo) return;
    if (Player::me()->GetLevel() < mMapInfo->mMapLevel)
        return UIManager::PushScreenTip(StringsMgr::Get("UIWorldMap_Trans", mMapInfo->mMapLevel));
    const Ref<UIWorldMap> window = UIWorldMap::Opened();
    if (!window) return;
    // Both choices must be stored before the tab is switched, because UIWorldMap::RefreshEvent
    // reads nSelMapId to decide which map "CurMap" shows.
    window->nSelMapId = nMapID;
    window->nSelCampId = mCityData.nCampId;
    window->BaseWindow->SelectTab("CurMap");
}

std::string City::GetCurMapName() {
    const Ref<MapSettingInfo>& map = LevelManager::Instance().loadMapInfo;
    if (!map) return "";
    const size_t bracket = map->name.find('(');
    // "Town(2)" gives "Town". A name that starts with the bracket is kept whole, since cutting it
    // would leave nothing.
    return bracket != std::string::npos && bracket >= 1 ? map->name.substr(0, bracket) : map->name;
}

// ---- A camp's page

void UIRealWorldMap::OnCreate() {
    UIHelper::AddBtnClickEvent(CityTemplate->CityButton, CityTemplate, "OnClickEvent", {Any(CityTemplate->Owner())});
    // This subscription lasts until disposal, so the message can also arrive while the page is
    // hidden; ShowCampViewInfo checks for that.
    mSubscriptions.Add<Ref<LuaTable>>(MessengerKeyDefine::Key_ShowCampViewInfo,
                                      {this, &UIRealWorldMap::ShowCampViewInfo});
}

void UIRealWorldMap::OnDispose() {
    mSubscriptions.RemoveAll();
    ReleasePicture(mTexContent);
}

void UIRealWorldMap::Init(int32_t nCampId) {
    nSelectCamp = nCampId;
    const List<CityData> cities = MapManager::Instance().GetCityByCamp(nCampId);
    UIHelper::InitItem<City>(CityContainer, CityTemplate, cities.Count(),
                             [&](const Ref<City>& city, int32_t at) { city->Init(cities[at]); });
    // Camps are rows by their number; a map of no camp has none.
    const List<CampWorldMapInfo>& camps = MapManager::Instance().mListCampWorld;
    // Without a row the picture and title shown before stay in place.
    if (camps.HasIndex(nCampId)) {
        const CampWorldMapInfo& camp = camps[nCampId];
        ReleasePicture(mTexContent);
        mTexContent = UIHelper::LoadTex(mBgTex, "minimap/" + Text::ToLower(camp.bgTexName), camp.bgTexName, true);
        mCampLab->SetText(nCampId == Player::me()->GetCamp()
                              ? Format("{0}·{1}", camp.szName, StringsMgr::Get("UIMap_MyCamp"))
                              : camp.szName);
    }
    // Asked once nSelectCamp holds the new camp, because ShowCampViewInfo compares the answer with
    // it.
    AskCampView();
}

void UIRealWorldMap::ShowCampViewInfo(const Ref<LuaTable>& tbData) {
    if (!Owner()->ActiveInHierarchy()) return;
    const int32_t ally = tbData ? tbData->Get<int32_t>("nAllianceCampId") : 0;
    const Ref<SceneObject> line = mAllyLab->GetTransform()->Parent()->Owner();
    // The line is hidden for the player's own camp and when there is no ally. With the player in
    // camp 1 and ally 2, camp 0 shows yellow, camp 2 green and camp 3 red.
    const bool shows = nSelectCamp != Player::me()->GetCamp() && ally >= 1;
    line->SetActive(shows);
    if (!shows) return;
    if (nSelectCamp == 0) {
        mAllyLab->SetText(Format("[FFff00]{0}[-]", StringsMgr::Get("UIWorldMapZhongLi")));
    } else if (nSelectCamp == ally) {
        mAllyLab->SetText(Format("[00ff00]{0}[-]", StringsMgr::Get("UIWorldMapTongMeng")));
    } else {
        mAllyLab->SetText(Format("[ff0000]{0}[-]", StringsMgr::Get("UIWorldMapDidui")));
    }
}
