#pragma once

#include "core/Messenger.h"
#include "map/windows/WorldMapPicture.h"

class AutoPathCallBack;
class LuaTable;
class ScrollView;
class UIGeneralItem;
class UIMainGeneralItem;
class WidgetGrid;

/// The map page of the world map window: the picture of one map with the player, teammates, camp officials, bosses
/// and teleporters, a side list of its NPCs or monsters, the city's owner and, in the national war, the life of its
/// bosses. A tap on the picture or on a row walks there, and the walked path shows as dots.
class UIMapWrold final : public WorldMapPicture {
public:
    Ref<WidgetLabel> mCoordingDes;
    Ref<UIMainGeneralItem> mBloodInfoTemp;
    Ref<UIMainGeneralItem> mNpcTemp;
    Ref<WidgetGrid> mNpcGrid;
    Ref<ScrollView> mNpcScrollView;
    Ref<SceneObject> mNpcSelect;
    Ref<UIGeneralItem> mNpcBtn;
    Ref<UIGeneralItem> mMonsterBtn;

    NOT_REFLECTED List<Ref<UIMainGeneralItem>> listBloodItem;
    eWorldMapNpcShowType mCurSelNpcShowType = eWorldMapNpcShowType::noshow;
    /// A path waits to be drawn.
    bool mDirty = false;

    /// Does nothing for a map without a row.
    void InitWorldMap(int32_t nMapId);
    /// The camp officials of the current map, from the scripts: entries of x, y, icon number and entity id.
    void OnSyncCampPlayerInfo(const Ref<LuaTable>& tbData);
    void OnClickEvent(const Ref<SceneObject>& obj) override;
    void Refresh(eWorldMapNpcShowType type);

    Ref<UIMainGeneralItem> GetBloodInfo();
    void ReleaseBloodItem();
    void ResetQueue();
    static bool IsAttackCamp(int32_t camp);
    static bool IsDeffendCamp(int32_t camp);
    /// 1 starts and 0 stops the server's stream of the camp officials.
    void GetCampPlayerInfo(int32_t nOpen);

    void NpcCreate(const Ref<Npc>& npc);
    void RemoveNPC(const Ref<Npc>& npc);
    void UpdateTeammateInfo();
    void OnSceneLoaded();
    void ShowCityInfo();
    void ApplyWarBattleInfo();
    void RefreshBloodInfo();
    static bool CanShowBlood(const Ref<MapSettingInfo>& mapInfo);

    // ---- Going there, and the path (UIMapWroldPath.cpp)

    void TryGoToPos();
    void GotoNpc(int32_t tempId, int32_t index);
    /// In server units with `serverPos`, else in engine units.
    void GotoPos(int32_t mapId, int32_t posX, int32_t posY, const Ref<AutoPathCallBack>& callback, bool serverPos);
    /// Finds the page through the open world map window.
    static void FinishAutoPath(int32_t param);
    void ShowPath();
    void AutoPath(const std::string& val);

private:
    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnLateFrame() override;

    void SelectBtn(eWorldMapNpcShowType type);
    void AddClientMarkers();
    void AddTeammateMarker(uint32_t npcId);
    /// The entity ids of the teammates that are in the world.
    List<uint32_t> TeammateIds() const;
    void PlaceSideRow(const Ref<UIMainGeneralItem>& row, int32_t tempId, int32_t index);

    Queue<Ref<UIMainGeneralItem>> mCacheBloodInfo;
    Subscriptions mSubscriptions;
    /// Whether this page asked for the stream of camp officials, which it then stops when it closes.
    bool mCampSyncOpen = false;
};
