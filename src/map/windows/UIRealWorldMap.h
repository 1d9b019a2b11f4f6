#pragma once

#include "core/Messenger.h"
#include "engine/scene/Component.h"
#include "map/MapRecords.h"

class LuaTable;
class UITextureContext;
class WidgetButton;
class WidgetLabel;
class WidgetTexture;

/// One city on a camp's page of the world map.
class City final : public Component {
public:
    Ref<WidgetLabel> LimitLevel;
    Ref<WidgetTexture> Background;
    Ref<WidgetLabel> CityName;
    Ref<WidgetButton> CityButton;
    /// Shown when the city's map is the one the player is on.
    Ref<SceneObject> isMyCamp;
    Ref<WidgetLabel> seizeLab;

    NOT_REFLECTED CityData mCityData;
    NOT_REFLECTED Ref<MapSettingInfo> mMapInfo;
    int32_t nMapID = 0;
    NOT_REFLECTED Ref<UITextureContext> mTextContent;

    void Init(const CityData& rData);
    void SetCityPosition();
    void ShowCityInfo();
    void OnClickEvent(const Ref<SceneObject>& go);
    /// The name of the map being shown, without a bracketed suffix.
    static std::string GetCurMapName();

private:
    void OnActivate() override;
    void OnDeactivate() override { mSubscriptions.RemoveAll(); }
    void OnDispose() override;

    Subscriptions mSubscriptions;
};

/// The cities of one camp, with the camp's relation to the player's.
class UIRealWorldMap final : public Component {
public:
    Ref<WidgetLabel> mCampLab;
    Ref<WidgetTexture> mBgTex;
    Ref<City> CityTemplate;
    Ref<Transform> CityContainer;
    /// Its parent is shown and hidden with it.
    Ref<WidgetLabel> mAllyLab;
    NOT_REFLECTED Ref<UITextureContext> mTexContent;
    int32_t nSelectCamp = -1;

    void Init(int32_t nCampId);
    void ShowCampViewInfo(const Ref<LuaTable>& tbData);

private:
    void OnCreate() override;
    void OnDispose() override;

    Subscriptions mSubscriptions;
};
