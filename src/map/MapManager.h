#pragma once

#include "core/managers/ManagerBasic.h"
#include "data/TableHandler.h"
#include "map/MapRecords.h"

/// Every map, the rules of its type, its links and where its NPCs stand. An unknown id or type is never an error.
class REFLECTED MapManager final : public Manager<MapManager> {
public:
    /// By link number.
    using Links = Dictionary<int32_t, MapTransInfo>;
    using NpcPositions = List<MapNpcPosInfo>;

    Dictionary<int32_t, Ref<MapSettingInfo>> dicMapList;
    /// Indexed by camp.
    List<CampWorldMapInfo> mListCampWorld;
    /// By info folder, then by NPC template.
    Dictionary<std::string, Dictionary<int32_t, NpcPositions>> dicMapNpcPos;

    void OnLoadConfig(std::string_view config, ByteView bytes);
    NOT_REFLECTED void LoadMapInfo(const TableSet& taskDic);
    void LoadNpcInfo(std::string_view infoFile, ByteView content);
    /// Reads "5_3" as the id 5 and the count 3. A missing count is -1.
    static List<int32_t> FixedDngAniStr(std::string_view str);

    Ref<MapSettingInfo> GetMapSettingInfo(int32_t mapId) const { return dicMapList.GetOr(mapId); }
    std::string GetWorldNameFromID(int32_t mapId) const;
    std::string GetMapInfoFileName(int32_t mapId) const;
    Ref<MapSettingInfo> GetMapByCamp(std::string_view mapTyp, int32_t nCamp) const;
    std::optional<List<int32_t>> GetCampMap(std::string_view area, int32_t camp) const;

    Ref<MapForbitItem> GetMapForbitItem(std::string_view szMaptype) const { return mRules.GetOr(szMaptype); }
    bool CheckCanCallIn(std::string_view type) const;
    bool CheckCanCallOut(std::string_view type) const;
    bool CheckCanJump(std::string_view type) const { return Lacks(type, &MapForbitItem::ForbitJump); }
    bool CheckCanBattleFirst(std::string_view type) const { return Lacks(type, &MapForbitItem::ForbitBattleFirst); }
    bool CheckIsForbitFlyshoes(std::string_view type) const { return Has(type, &MapForbitItem::isForbitFlyshoes); }
    bool CheckMissionMap(std::string_view type) const { return Has(type, &MapForbitItem::isDungeon); }
    bool CheckMapIsHadSafeArea(std::string_view type) const { return Has(type, &MapForbitItem::IsHadSafeArea); }
    bool CheckShowDngTaskMap(std::string_view type) const { return Has(type, &MapForbitItem::isShowDngTask); }
    bool CheckShowTaskList(std::string_view type) const { return Has(type, &MapForbitItem::isShowTaskList); }
    bool CheckForbitChangeBody(std::string_view type) const { return Has(type, &MapForbitItem::ForbitChangeBody); }
    bool CheckForbitTeamFollow(std::string_view type) const { return Has(type, &MapForbitItem::ForbitTeamFollow); }
    bool ItemCallUseAtMap(std::string_view className, std::string_view szMapType) const;

    bool IsDngMap(int32_t id) const { return CheckMissionMap(TypeOf(id)); }
    bool IsForbitFlyshoes(int32_t id) const { return CheckIsForbitFlyshoes(TypeOf(id)); }
    bool IsHadSafeArea(int32_t id) const { return CheckMapIsHadSafeArea(TypeOf(id)); }
    bool IsShowDngTask(int32_t id) const { return CheckShowDngTaskMap(TypeOf(id)); }
    bool IsShowTaskList(int32_t id) const { return CheckShowTaskList(TypeOf(id)); }
    bool IsForbitChangeBody(int32_t id) const { return CheckForbitChangeBody(TypeOf(id)); }
    bool IsFamilyMap(int32_t id) const { return TypeOf(id) == "tongmission"; }
    bool IsMapFlyable(int32_t /*nMapId*/) const { return false; }
    /// Map -1 is the current one.
    bool IsShowTaskTrace(int32_t taskId, int32_t mapId = -1) const;
    Ref<MapToolbar> GetMapToolbar(int32_t nMapTemplateId) const { return mToolbars.GetOr(TypeOf(nMapTemplateId)); }

    /// Those whose time frame is open.
    List<CityData> GetCityByCamp(int32_t nCampId) const;
    int32_t GetCityIdByMap(int32_t mapId) const { return mDicMap2City.GetOr(mapId, -1); }
    std::optional<List<MapObj>> GetMapObjs(int32_t objId) const;
    /// One at random; of several, never the last.
    std::optional<MapRevivePos> GetMapRevivePos(int32_t nMapTemplateId) const;
    int32_t GetRandomNaviveMap() const;

    const Dictionary<int32_t, List<ChuanSongFuData>>& GetChuanSongFuData() const { return dictChuanSongData; }
    List<ChuanSongFuData> GetChuanSongFuData(int32_t nCampId) const { return dictChuanSongData.GetOr(nCampId); }
    CheFuData GetCheFuData(int32_t nCampId) const { return dictCheFuData.GetOr(nCampId); }
    /// The links that leave a map, in engine positions; nothing when it has none.
    const std::optional<Links>& GetMapTrans(int32_t mapId);
    static MapTransInfo ServerToEnginePosition(const MapTransInfo& link);

    MapNpcPosInfo GetNpcPos(int32_t mapId, int32_t npcTemplateId) const;
    const NpcPositions& GetNpcsPos(int32_t mapId, int32_t npcTemplateId) const;
    /// Only the position is filled in, and unlike the others it is in engine units.
    MapNpcPosInfo GetNearestNpcPos(int32_t mapId, int32_t npcTemplateId, float posX, float posY) const;
    NpcPositions GetInRegonNpcPos(int32_t mapId, int32_t npcTemplateId, float posX, float posY,
                                  float minDistance) const;
    /// By info folder.
    Dictionary<std::string, NpcPositions> GetNpcPoss(int32_t npcTemplateId) const;

private:
    void LoadMapList(ByteView bytes);
    void LoadTransmitData(ByteView bytes);
    void LoadMapForbitItem(ByteView bytes);
    void LoadChuanSongFuData(ByteView bytes);
    void LoadCheFuData(ByteView bytes);
    void LoadMapToolbar(ByteView bytes);
    void LoadMapCamp(ByteView bytes);
    void LoadCityInfos(ByteView bytes);
    void LoadCampWorldMap(ByteView bytes);
    void LoadMapOwnerMap(ByteView bytes);
    void LoadRevivePos(ByteView bytes);
    void LoadMapObjData(ByteView bytes);

    /// Empty for an unknown map, and nothing is ever filed under the empty type.
    std::string_view TypeOf(int32_t mapId) const;
    /// Both are false for a type without rules.
    bool Has(std::string_view type, bool MapForbitItem::*flag) const;
    bool Lacks(std::string_view type, bool MapForbitItem::*flag) const;

    Dictionary<std::string, Ref<MapForbitItem>> mRules;
    Dictionary<std::string, Ref<MapToolbar>> mToolbars;
    Dictionary<int32_t, Links> dicAllTrans;
    Dictionary<int32_t, std::optional<Links>> cacheDicTrans;
    Dictionary<int32_t, List<ChuanSongFuData>> dictChuanSongData;
    Dictionary<int32_t, CheFuData> dictCheFuData;
    Dictionary<std::string, Dictionary<int32_t, List<int32_t>>> dicCampMaps;
    List<CityData> mCityInfosList;
    Dictionary<int32_t, int32_t> mDicMap2City;
    Dictionary<int32_t, List<MapRevivePos>> dicRevivePos;
    Dictionary<int32_t, List<MapObj>> dicMapObjs;
    List<NativeMapInfo> mNativeMaps;  // no table fills it
};
