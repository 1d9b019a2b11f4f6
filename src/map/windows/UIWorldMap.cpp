/*
 * Connects the window's tabs to its pages: RefreshEvent starts the page of a tab with the camp or
 * map held in nSelCampId and nSelMapId. City::OnClickEvent writes the same two fields before it
 * switches tabs.
 */
#include "map/windows/UIWorldMap.h"

#include "map/LevelManager.h"
#include "map/MapRecords.h"
#include "map/windows/UIMapWrold.h"
#include "map/windows/UIRealWorldMap.h"
#include "social/family/FamilyManager.h"
#include "ui/UIBaseWindow.h"
#include "ui/UIManager.h"

void UIWorldMap::OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) {
    UIBase::OpenWindow(font, info);
    BaseWindow->RefreshEvent = {this, &UIWorldMap::RefreshEvent};
    BaseWindow->CheckEvent = {this, &UIWorldMap::CheckEvent};
    FamilyManager::Instance().ShowFamilyBattleCityInfo();
}

void UIWorldMap::RefreshEvent(const std::string& tab) {
    LevelManager& level = LevelManager::Instance();
    if (tab == "WorldMap") {
        // The fallback is stored, so later visits to the tab keep this camp even after the player
        // changes maps.
        if (nSelCampId < 0 && level.loadMapInfo) nSelCampId = level.loadMapInfo->nCampId;
        mReallyWorldMap->Init(nSelCampId);
    } else if (tab == "CurMap") {
        if (nSelMapId < 0) nSelMapId = level.currentMapId;
        mMapWorld->InitWorldMap(nSelMapId);
    }
}

// Refuses no tab; it is used to hide the map page when "UIMonsterAttack" is chosen.
bool UIWorldMap::CheckEvent(const std::string& tab) {
    if (tab == "UIMonsterAttack") mMapWorld->Owner()->SetActive(false);
    return true;
}

Ref<UIWorldMap> UIWorldMap::Opened() { return UIManager::Instance().GetUIByName("UIWorldMap").As<UIWorldMap>(); }
