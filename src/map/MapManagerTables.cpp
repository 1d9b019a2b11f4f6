#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "engine/scene/Layers.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"

namespace {

constexpr int32_t kCampCount = 11;
constexpr int32_t kToolbarOptions = 3;

float WholeNumber(const TabRow& row, std::string_view column) { return static_cast<float>(row.Int(column)); }

void ReadAnimation(const TabRow& row, std::string_view column, int32_t& id, int32_t& count) {
    const List<int32_t> parts = MapManager::FixedDngAniStr(row.String(column, "0"));
    id = parts[0];
    count = parts[1];
}

List<MapTriggerInfo> ReadTriggers(std::string_view cell) {
    List<MapTriggerInfo> triggers;
    for (const std::string& entry : Text::Split(cell, '#', Text::Empty::Skip)) {
        const List<std::string> parts = Text::Split(entry, '_');
        if (parts.Count() != 2 && parts.Count() != 3) continue;
        const Vector3 scale = parts.Count() == 3 ? Utils::String2Vector3(parts[2]) : Vector3(1);
        triggers.Add({parts[0], Utils::String2Vector3(parts[1]), scale});
    }
    return triggers;
}

void ReadIdentity(const TabRow& row, MapSettingInfo& map) {
    map.name = row.String("MapName");
    map.mMapLevel = row.Int("MapLevel", -1);
    map.nCampId = row.Int("CampId", -1);
    map.infoFileName = Text::ToLower(row.String("InfoFile"));
    map.resName = row.String("ResName");
    map.lowResName = row.String("lowResName");
    map.nationalWarResName = row.String("nationalWarResName");
    map.mapType = row.String("MapType");
    map.forbidChangePK = row.Int("ForbidChangePK") > 0;
    for (const std::string& part : Text::Split(row.String("ShowTaskTypes"), ','))
        if (const std::optional<int32_t> type = TryParse<int32_t>(part)) map.showTaskTypes.Add(*type);
}

void ReadGeography(const TabRow& row, MapSettingInfo& map) {
    map.worldMapBg = row.Int("WorldMapBg");
    map.bornX = WholeNumber(row, "BornX");
    map.bornY = WholeNumber(row, "BornY");
    map.offsetX = row.Int("OffsetX");
    map.offsetY = row.Int("OffsetY");
    map.mapOffset = Utils::String2Vector3(row.String("mapOffset"));
    map.mapSizeX = row.Float("mapPos1", 1);
    map.mapSizeY = row.Float("mapPos2", 1);
    map.miniMapRes = row.String("MiniMapRes");
}

void ReadCamera(const TabRow& row, MapSettingInfo& map) {
    const float lookAngle = row.Float("CameraLookAngle");
    map.cameraRot = {row.Float("CameraTiltAngle"), lookAngle, 0};
    map.fixCameraRot = {row.Float("CameraFixTiltAngle", 33), lookAngle, 0};
    map.cameraDistance = row.Float("CameraDistance", 5);
    map.fixCameraDistance = row.Float("CameraFixDistance", 14);
    map.cameraFov = row.Int("CameraFov", 60);
    map.cameraCullDistance = row.Float("CameraCullDistance", 150);
    for (const std::string& layer : Text::Split(row.String("HideLayer"), '|', Text::Empty::Skip))
        map.layerInfo.Add(Layers::Find(layer));
}

void ReadAtmosphere(const TabRow& row, MapSettingInfo& map) {
    if (std::string path = row.String("LightPath"); !path.empty()) map.lightPath = std::move(path);
    map.SkyBox = row.String("SkyBox");
    map.lightIntensity = row.Float("lightIntensity", -1);
    map.lightColor = Utils::String2Color(row.String("lightColor", "(0,0,0,0)"));
    map.TweenColorStyle = row.Int("TweenColorStyle", 1);
    map.shadowDirection = Utils::String2Vector3(row.String("shadowDir", "(0,-1,1)"));
    map.bgmId = row.Int("BGM");
    map.mapFrameRateType = row.Int("MapFrameRateType");
    map.mCutScenes = ReadTriggers(row.String("CSTrigger"));
    ReadAnimation(row, "enterAni", map.enterAniId, map.enterAniCount);
    ReadAnimation(row, "sameMapObj", map.sameMapAniId, map.sameMapAniCount);
    ReadAnimation(row, "exitAni", map.exitAniId, map.exitAniCount);
}

MapPosType LinkKind(std::string_view word) {
    if (word == "trap") return MapPosType::emTrap;
    if (word == "fly") return MapPosType::emFly;
    return word == "chefu" ? MapPosType::emCheFu : MapPosType::emNone;
}

MapPos LinkEnd(int32_t mapId, float posX, float posY, MapPosType type) {
    return MapPos().SetValue(mapId, posX, posY, 0, type, 1);
}

bool ReadTimeOfDay(std::string_view cell, int32_t& hour, int32_t& minute) {
    const List<std::string> parts = Text::Split(cell, ':');
    if (parts.Count() != 2 || !TryParse<int32_t>(parts[0]) || !TryParse<int32_t>(parts[1])) return false;
    hour = Parse<int32_t>(parts[0]);
    minute = Parse<int32_t>(parts[1]);
    return true;
}

MapToolbar::Option ReadOption(const TabRow& row, int32_t number) {
    const auto cell = [&](std::string_view column) { return row.String(Format("{0}{1}", column, number)); };
    MapToolbar::Option option{cell("option"), cell("sprite"), cell("uiName"), cell("method"), cell("param")};
    option.isCheckShowTime =
        ReadTimeOfDay(cell("showtimeBegin"), option.showTimeHourBegin, option.showTimeMinuteBegin) &&
        ReadTimeOfDay(cell("showtimeEnd"), option.showTimeHourEnd, option.showTimeMinuteEnd);
    return option;
}

}  // namespace

void MapManager::OnLoadConfig(std::string_view config, ByteView bytes) {
    static constexpr std::pair<std::string_view, void (MapManager::*)(ByteView)> kLoaders[] = {
        {"maplist", &MapManager::LoadMapList},
        {"transmit", &MapManager::LoadTransmitData},
        {"forbiddenitem_mapstate", &MapManager::LoadMapForbitItem},
        {"chuansongfu", &MapManager::LoadChuanSongFuData},
        {"chuansongnpc", &MapManager::LoadCheFuData},
        {"map_toolbar", &MapManager::LoadMapToolbar},
        {"mapid_camp", &MapManager::LoadMapCamp},
        {"worldmap", &MapManager::LoadCityInfos},
        {"worldMap_Camp", &MapManager::LoadCampWorldMap},
        {"MapOwnerMap", &MapManager::LoadMapOwnerMap},
        {"revivepos", &MapManager::LoadRevivePos},
        {"mapobj", &MapManager::LoadMapObjData},
    };
    for (const auto& [name, load] : kLoaders)
        if (name == config) (this->*load)(bytes);
}

List<int32_t> MapManager::FixedDngAniStr(std::string_view str) {
    const List<std::string> parts = Text::Split(str, '_');
    const auto number = [&](int32_t index) { return TryParse<int32_t>(parts[index]).value_or(0); };
    return {number(0), parts.Count() > 1 ? number(1) : -1};
}

void MapManager::LoadMapList(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const Ref<MapSettingInfo> map = New<MapSettingInfo>();
        map->nMapId = row.Int("TemplateId");
        if (map->nMapId == 0) continue;
        ReadIdentity(row, *map);
        ReadGeography(row, *map);
        ReadCamera(row, *map);
        ReadAtmosphere(row, *map);
        dicMapList.Add(map->nMapId, map);
    }
}

void MapManager::LoadTransmitData(ByteView bytes) {
    const TabFileEx table(bytes);
    int32_t number = 0;
    for (const TabRow& row : table.Rows(2)) {
        const MapPosType kind = LinkKind(row.String("Type"));
        if (kind == MapPosType::emNone) continue;
        const MapTransInfo link{
            row.Float("fHeight"),
            LinkEnd(row.Int("FromMapId"), WholeNumber(row, "FromPosX"), WholeNumber(row, "FromPosY"), kind),
            row.String("Name"),
            LinkEnd(row.Int("ToMapId"), WholeNumber(row, "ToPosX"), WholeNumber(row, "ToPosY"), MapPosType::emNone),
            ++number};
        dicAllTrans.GetOrAdd(link.fromPos.mapId).Add(number, link);
    }
}

void MapManager::LoadMapForbitItem(ByteView bytes) {
    static constexpr std::pair<std::string_view, bool MapForbitItem::*> kFlags[] = {
        {"ForbitJump", &MapForbitItem::ForbitJump},
        {"ForbitBattleFirst", &MapForbitItem::ForbitBattleFirst},
        {"IsMissionMap", &MapForbitItem::isDungeon},
        {"isShowDngTask", &MapForbitItem::isShowDngTask},
        {"isShowTaskList", &MapForbitItem::isShowTaskList},
        {"ForbitChangeBody", &MapForbitItem::ForbitChangeBody},
        {"ForbitTeamFollow", &MapForbitItem::ForbitTeamFollow},
        {"IsHadSafeArea", &MapForbitItem::IsHadSafeArea},
        {"ForbitFlyshoes", &MapForbitItem::isForbitFlyshoes},
        {"ForbitTeleport", &MapForbitItem::isForbitTeleport},
    };
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const std::string type = row.String("MapType");
        if (type.empty()) continue;
        const Ref<MapForbitItem> rules = New<MapForbitItem>();
        rules->CanCallIn = row.String("CanCallIn");
        rules->CanCallOut = row.String("CanCallOut");
        for (const auto& [column, flag] : kFlags) (*rules).*flag = row.Int(column) > 0;
        for (const std::string& className : Text::Split(row.String("ForbiddenUse"), '|', Text::Empty::Skip))
            rules->ForbiddenUseClasses.Add(className);
        mRules.Set(type, rules);
    }
}

void MapManager::LoadChuanSongFuData(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2)) {
        const ChuanSongFuData point{row.String("szName"), row.Int("nMapId"), row.Int("nX"), row.Int("nY")};
        dictChuanSongData.GetOrAdd(row.Int("nCampId")).Add(point);
    }
    AutoPathManager::Instance().LoadBaseMapData(1);
}

void MapManager::LoadCheFuData(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2))
        dictCheFuData.Set(row.Int("nCampId"), {row.Int("nNpcTempId"), row.Int("nMapId"), row.Int("nX"), row.Int("nY")});
}

void MapManager::LoadMapToolbar(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const Ref<MapToolbar> toolbar = New<MapToolbar>();
        toolbar->szMapType = row.String("MapType");
        if (toolbar->szMapType.empty()) continue;
        for (int32_t number = 1; number <= kToolbarOptions; ++number)
            if (const MapToolbar::Option option = ReadOption(row, number); !option.name.empty())
                toolbar->options.Add(option);
        mToolbars.Add(toolbar->szMapType, toolbar);
    }
}

void MapManager::LoadMapCamp(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2)) {
        auto& camps = dicCampMaps.GetOrAdd(row.String("MapClass"));
        for (int32_t camp = 0; camp < kCampCount; ++camp) {
            List<int32_t>& maps = camps.GetOrAdd(camp);
            const std::string cell(Text::Trim(row.String(Format("Camp_{0}", camp)), ";"));
            if (cell.empty()) continue;
            for (const std::string& id : Text::Split(cell, ',')) maps.Add(Parse<int32_t>(id));
        }
    }
}

void MapManager::LoadCityInfos(ByteView bytes) {
    mCityInfosList.Clear();
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2)) {
        const List<std::string> place = Text::Split(row.String("MapIconPosition"), ',');
        mCityInfosList.Add({row.Int("CampId", -1), row.Int("MapId"),
                            Vector3(Parse<int32_t>(place[0]), Parse<int32_t>(place[1]), 0), row.String("MapIcon"),
                            row.String("TimeKey")});
    }
}

void MapManager::LoadCampWorldMap(ByteView bytes) {
    mListCampWorld.Clear();
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2))
        mListCampWorld.Add({row.Int("CampId"), row.String("BGTex"), row.String("CampIcon"), row.String("szName")});
}

void MapManager::LoadMapOwnerMap(ByteView bytes) {
    mDicMap2City.Clear();
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) mDicMap2City.Add(row.Int("nMapTemplateId"), row.Int("nFamilyBattleCityId"));
}

void MapManager::LoadRevivePos(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2)) {
        const int32_t mapId = row.Int("MapId");
        if (mapId == 0) continue;
        const MapRevivePos point{row.Int("PosX"), row.Int("PosY")};
        dicRevivePos.GetOrAdd(mapId).Add(point);
    }
}

void MapManager::LoadMapObjData(ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2)) {
        const int32_t group = row.Int("ID");
        if (group == 0) continue;
        const MapObj object{row.Int("ObjId"), row.Int("nX"), row.Int("nY"), row.Int("nDir")};
        dicMapObjs.GetOrAdd(group).Add(object);
    }
}

void MapManager::LoadMapInfo(const TableSet& taskDic) {
    for (const auto& file : taskDic) {
        const List<std::string> steps = Text::Split(file.first, '/');
        if (steps.Count() < 2 || steps.Last() != "sinfo.txt") continue;
        Guarded(file.first, [&] { LoadNpcInfo(steps[steps.Count() - 2], file.second); });
    }
}

void MapManager::LoadNpcInfo(std::string_view infoFile, ByteView content) {
    auto& templates = dicMapNpcPos.GetOrAdd(infoFile);
    const TabFileEx table(content);
    for (const TabRow& row : table.Rows(2)) {
        const int32_t id = row.Int("Id");
        if (id <= 0) continue;
        const MapNpcPosInfo npc{WholeNumber(row, "PosX"), WholeNumber(row, "PosY"),
                                row.Int("Level"),         static_cast<uint8_t>(row.Int("ShowType")),
                                row.String("Desc"),       row.String("Name"),
                                row.String("Icon")};
        templates.GetOrAdd(id).Add(npc);
    }
}
