#pragma once

#include "ui/UIBase.h"

class UICampWorldMap;
class UIMapWrold;
class UIRealWorldMap;

/// The world map window: the map page of one map, the cities of one camp, and the overview of the camps. A camp leads
/// to its cities, and a city to its map.
class UIWorldMap final : public UIBase {
public:
    Ref<UIMapWrold> mMapWorld;
    Ref<UIRealWorldMap> mReallyWorldMap;
    Ref<UICampWorldMap> mCampMap;
    /// Chosen for the pages; -1 until something is chosen.
    int32_t nSelCampId = -1;
    int32_t nSelMapId = -1;

    void OpenWindow(const Ref<WidgetFont>& font, const Ref<UIInfo>& info) override;
    void RefreshEvent(const std::string& tab);
    bool CheckEvent(const std::string& tab);

    /// The open world map window, or none.
    static Ref<UIWorldMap> Opened();
};
