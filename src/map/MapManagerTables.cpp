/*
 * Fills the map manager from its tables. OnLoadConfig picks a loader by the table's name; the
 * loader finds its columns once, walks the rows and files each record under the key by which the
 * queries look it up. A row of the map list passes through four readers that fill one record from
 * a shared set of columns. NPC positions arrive separately, as a set of files whose folder names
 * tie them to the maps. Some loaders empty their store first, while the others add to what is
 * already there.
 */
#include <array>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "engine/scene/Layers.h"
#include "map/MapManager.h"
#include "map/autoplay/AutoPathManager.h"

namespace {

// Camps run from 0 to 10, which makes LoadMapCamp read the columns Camp_0 to Camp_10.
constexpr int32_t kCampCount = 11;
// LoadMapToolbar writes out one set of columns for each option, so a change here needs the same
// change in its list.
constexpr int32_t kToolbarOptions = 3;

float WholeNumber(const TabRow& row, TabColumn column) { return static_cast<float>(row.Int(column)); }

void ReadAnimation(const TabRow& row, TabColumn column, int32_t& id, int32_t& count) {
    // The default text "0" comes out as the id 0 with the count -1, and LevelManager takes the id
    // 0 to mean that there is no animation.
    const List<int32_t> parts = MapManager::FixedDngAniStr(row.String(column, "0"));
    id = parts[0];
    count = parts[1];
}

List<MapTriggerInfo> ReadTriggers(std::string_view cell) {
    List<MapTriggerInfo> triggers;
    // An entry is a name, a position and perhaps a scale, joined by '_'. The cell
    // "door_(1,0,2)#gate_(3,0,4)_(2,2,2)" gives two triggers, the first at scale 1 and the second
    // at scale 2. An entry with any other number of parts is dropped without a message.
    for (const std::string& entry : Text::Split(cell, '#', Text::Empty::Skip)) {
        const List<std::string> parts = Text::Split(entry, '_');
        if (parts.Count() != 2 && parts.Count() != 3) continue;
        const Vector3 scale = parts.Count() == 3 ? Utils::String2Vector3(parts[2]) : Vector3(1);
        triggers.Add({parts[0], Utils::String2Vector3(parts[1]), scale});
    }
    return triggers;
}

/// The columns of the list of maps, found once for the table.
struct MapListColumns : TabColumns {
    using TabColumns::TabColumns;

    // The inherited constructor hands the table to the base before these initialisers run, which
    // is why they can already call Find.
    TabColumn templateId = Find("TemplateId"), mapName = Find("MapName"), mapLevel = Find("MapLevel"),
              campId = Find("CampId"), infoFile = Find("InfoFile"), resName = Find("ResName"),
              lowResName = Find("lowResName"), nationalWarResName = Find("nationalWarResName"),
              mapType = Find("MapType"), forbidChangePK = Find("ForbidChangePK"), showTaskTypes = Find("ShowTaskTypes");
    TabColumn worldMapBg = Find("WorldMapBg"), bornX = Find("BornX"), bornY = Find("BornY"), offsetX = Find("OffsetX"),
              offsetY = Find("OffsetY"), mapOffset = Find("mapOffset"), mapPos1 = Find("mapPos1"),
              mapPos2 = Find("mapPos2"), miniMapRes = Find("MiniMapRes");
    TabColumn lookAngle = Find("CameraLookAngle"), tiltAngle = Find("CameraTiltAngle"),
              fixTiltAngle = Find("CameraFixTiltAngle"), distance = Find("CameraDistance"),
              fixDistance = Find("CameraFixDistance"), fov = Find("CameraFov"),
              cullDistance = Find("CameraCullDistance"), hideLayer = Find("HideLayer");
    TabColumn lightPath = Find("LightPath"), skyBox = Find("SkyBox"), lightIntensity = Find("lightIntensity"),
              lightColor = Find("lightColor"), tweenColorStyle = Find("TweenColorStyle"), shadowDir = Find("shadowDir"),
              bgm = Find("BGM"), frameRateType = Find("MapFrameRateType"), cutScenes = Find("CSTrigger"),
              enterAni = Find("enterAni"), sameMapObj = Find("sameMapObj"), exitAni = Find("exitAni");
};

void ReadIdentity(const TabRow& row, const MapListColumns& columns, MapSettingInfo& map) {
    map.name = row.String(columns.mapName);
    // Level and camp fall back to -1 instead of 0, because 0 is a real camp and GetMapByCamp would
    // otherwise return maps that belong to none.
    map.mMapLevel = row.Int(columns.mapLevel, -1);
    map.nCampId = row.Int(columns.campId, -1);
    // GetNpcsPos looks for this name among folder names that are taken from file paths as they
    // stand, so those folders have to be in lower case for the NPCs to be found.
    map.infoFileName = Text::ToLower(row.String(columns.infoFile));
    map.resName = row.String(columns.resName);
    map.lowResName = row.String(columns.lowResName);
    map.nationalWarResName = row.String(columns.nationalWarResName);
    map.mapType = row.String(columns.mapType);
    map.forbidChangePK = row.Int(columns.forbidChangePK) > 0;
    // A part that is no number adds nothing: "1,x,3" gives the types 1 and 3. A blank cell thus
    // leaves the list empty, and IsShowTaskTrace then shows no task on the map.
    for (const std::string& part : Text::Split(row.String(columns.showTaskTypes), ','))
        if (const std::optional<int32_t> type = TryParse<int32_t>(part)) map.showTaskTypes.Add(*type);
}

void ReadGeography(const TabRow& row, const MapListColumns& columns, MapSettingInfo& map) {
    map.worldMapBg = row.Int(columns.worldMapBg);
    map.bornX = WholeNumber(row, columns.bornX);
    map.bornY = WholeNumber(row, columns.bornY);
    // Engine units, unlike the birth point's server numbers: PositionOnMap adds them after it has
    // divided by the scale.
    map.offsetX = row.Int(columns.offsetX);
    map.offsetY = row.Int(columns.offsetY);
    map.mapOffset = Utils::String2Vector3(row.String(columns.mapOffset));
    map.mapSizeX = row.Float(columns.mapPos1, 1);
    map.mapSizeY = row.Float(columns.mapPos2, 1);
    map.miniMapRes = row.String(columns.miniMapRes);
}

void ReadCamera(const TabRow& row, const MapListColumns& columns, MapSettingInfo& map) {
    // One look angle serves both the free and the fixed camera; they differ in tilt, distance and
    // the defaults for these.
    const float lookAngle = row.Float(columns.lookAngle);
    map.cameraRot = {row.Float(columns.tiltAngle), lookAngle, 0};
    map.fixCameraRot = {row.Float(columns.fixTiltAngle, 33), lookAngle, 0};
    map.cameraDistance = row.Float(columns.distance, 5);
    map.fixCameraDistance = row.Float(columns.fixDistance, 14);
    map.cameraFov = row.Int(columns.fov, 60);
    map.cameraCullDistance = row.Float(columns.cullDistance, 150);
    // Turns names parted by '|' into layer numbers. LevelManager takes these layers off the main
    // camera when the map is entered and puts them back when it is left.
    for (const std::string& layer : Text::Split(row.String(columns.hideLayer), '|', Text::Empty::Skip))
        map.layerInfo.Add(Layers::Find(layer));
}

void ReadAtmosphere(const TabRow& row, const MapListColumns& columns, MapSettingInfo& map) {
    // A blank cell leaves the path that the record was created with.
    if (std::string path = row.String(columns.lightPath); !path.empty()) map.lightPath = std::move(path);
    map.SkyBox = row.String(columns.skyBox);
    // The fallback of -1 keeps a map without a light intensity apart from one that asks for 0.
    map.lightIntensity = row.Float(columns.lightIntensity, -1);
    map.lightColor = Utils::String2Color(row.String(columns.lightColor, "(0,0,0,0)"));
    map.TweenColorStyle = row.Int(columns.tweenColorStyle, 1);
    map.shadowDirection = Utils::String2Vector3(row.String(columns.shadowDir, "(0,-1,1)"));
    map.bgmId = row.Int(columns.bgm);
    map.mapFrameRateType = row.Int(columns.frameRateType);
    map.mCutScenes = ReadTriggers(row.String(columns.cutScenes));
    ReadAnimation(row, columns.enterAni, map.enterAniId, map.enterAniCount);
    ReadAnimation(row, columns.sameMapObj, map.sameMapAniId, map.sameMapAniCount);
    ReadAnimation(row, columns.exitAni, map.exitAniId, map.exitAniCount);
}

// The words are matched exactly, case included. Anything else becomes emNone, which makes
// LoadTransmitData leave out the row.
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
    // Both parts are checked before either result is written, so a bad cell leaves hour and minute
    // as they were. "8:30" gives 8 and 30, while "8" and "8:x" fail.
    if (parts.Count() != 2 || !TryParse<int32_t>(parts[0]) || !TryParse<int32_t>(parts[1])) return false;
    hour = Parse<int32_t>(parts[0]);
    minute = Parse<int32_t>(parts[1]);
    return true;
}

/// The columns of one of a toolbar's options, found once for the table.
struct OptionColumns : TabColumns {
    OptionColumns(const TabFileEx& table, int32_t number) : TabColumns(table), number(number) {}

    // Must stay declared ahead of the columns: members are initialised in the order of their
    // declaration, and Of reads the number to build names such as "sprite2".
    int32_t number;
    TabColumn name = Of("option"), sprite = Of("sprite"), uiName = Of("uiName"), method = Of("method"),
              param = Of("param"), showBegin = Of("showtimeBegin"), showEnd = Of("showtimeEnd");

private:
    /// The column of this option's number.
    TabColumn Of(std::string_view column) const { return Find(Format("{0}{1}", column, number)); }
};

MapToolbar::Option ReadOption(const TabRow& row, const OptionColumns& columns) {
    MapToolbar::Option option{row.String(columns.name), row.String(columns.sprite), row.String(columns.uiName),
                              row.String(columns.method), row.String(columns.param)};
    // The option has a time window only if both ends can be read. A bad begin stops the check
    // before the end is looked at, so the times mean something only when this flag is set.
    option.isCheckShowTime =
        ReadTimeOfDay(row.String(columns.showBegin), option.showTimeHourBegin, option.showTimeMinuteBegin) &&
        ReadTimeOfDay(row.String(columns.showEnd), option.showTimeHourEnd, option.showTimeMinuteEnd);
    return option;
}

}  // namespace

void MapManager::OnLoadConfig(std::string_view config, ByteView bytes) {
    // Names are compared exactly, so the difference in case between worldmap and worldMap_Camp
    // matters. A name that is not listed here loads nothing and raises no error.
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
    // An unreadable number counts as 0, which differs from a missing count: "5" gives 5 and -1,
    // "5_x" gives 5 and 0.
    const auto number = [&](int32_t index) { return TryParse<int32_t>(parts[index]).value_or(0); };
    return {number(0), parts.Count() > 1 ? number(1) : -1};
}

void MapManager::LoadMapList(ByteView bytes) {
    const TabFileEx table(bytes);
    const MapListColumns columns(table);
    for (const TabRow& row : table.Rows(3)) {
        const Ref<MapSettingInfo> map = New<MapSettingInfo>();
        map->nMapId = row.Int(columns.templateId);
        // The id 0 has to stay free, since LevelManager uses it for being on no map and expects
        // the lookup of that id to find nothing.
        if (map->nMapId == 0) continue;
        ReadIdentity(row, columns, *map);
        ReadGeography(row, columns, *map);
        ReadCamera(row, columns, *map);
        ReadAtmosphere(row, columns, *map);
        dicMapList.Add(map->nMapId, map);
    }
}

void MapManager::LoadTransmitData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn type = table.Column("Type"), height = table.Column("fHeight"), name = table.Column("Name");
    const TabColumn fromMap = table.Column("FromMapId"), fromX = table.Column("FromPosX"),
                    fromY = table.Column("FromPosY");
    const TabColumn toMap = table.Column("ToMapId"), toX = table.Column("ToPosX"), toY = table.Column("ToPosY");
    // Counts the accepted rows of the whole table and does not start again for each map. If two
    // links leave map 10 and the next one leaves map 20, map 10 has the links 1 and 2, and map 20
    // has link 3.
    int32_t number = 0;
    for (const TabRow& row : table.Rows(2)) {
        const MapPosType kind = LinkKind(row.String(type));
        // Skipped before the count goes up, so rows of an unknown kind leave no gap in the
        // numbers.
        if (kind == MapPosType::emNone) continue;
        // The last field raises the number, so the key used below equals the link's own transIdx.
        // Both ends keep the table's units until GetMapTrans converts them, and only the starting
        // end carries the kind.
        const MapTransInfo link{
            row.Float(height), LinkEnd(row.Int(fromMap), WholeNumber(row, fromX), WholeNumber(row, fromY), kind),
            row.String(name), LinkEnd(row.Int(toMap), WholeNumber(row, toX), WholeNumber(row, toY), MapPosType::emNone),
            ++number};
        dicAllTrans.GetOrAdd(link.fromPos.mapId).Add(number, link);
    }
}

void MapManager::LoadMapForbitItem(ByteView bytes) {
    // A further flag needs just one more line here, as the array below takes its size from this
    // list and the row loop sets whatever it holds. Column and member names do not always agree:
    // IsMissionMap fills isDungeon.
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
    std::array<std::pair<TabColumn, bool MapForbitItem::*>, std::size(kFlags)> flags;
    for (size_t index = 0; index < flags.size(); ++index)
        flags[index] = {table.Column(kFlags[index].first), kFlags[index].second};
    const TabColumn mapType = table.Column("MapType"), callIn = table.Column("CanCallIn"),
                    callOut = table.Column("CanCallOut"), forbidden = table.Column("ForbiddenUse");
    for (const TabRow& row : table.Rows(3)) {
        const std::string type = row.String(mapType);
        // The empty type must have no rules, because TypeOf answers with it for an unknown map and
        // the checks then have to find nothing.
        if (type.empty()) continue;
        const Ref<MapForbitItem> rules = New<MapForbitItem>();
        // Both stay text, since CheckCanCallIn and CheckCanCallOut ask only whether there is any.
        rules->CanCallIn = row.String(callIn);
        rules->CanCallOut = row.String(callOut);
        for (const auto& [column, flag] : flags) (*rules).*flag = row.Int(column) > 0;
        for (const std::string& className : Text::Split(row.String(forbidden), '|', Text::Empty::Skip))
            rules->ForbiddenUseClasses.Add(className);
        mRules.Set(type, rules);
    }
}

void MapManager::LoadChuanSongFuData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn name = table.Column("szName"), mapId = table.Column("nMapId"), x = table.Column("nX"),
                    y = table.Column("nY"), campId = table.Column("nCampId");
    for (const TabRow& row : table.Rows(2)) {
        const ChuanSongFuData point{row.String(name), row.Int(mapId), row.Int(x), row.Int(y)};
        // One camp can have many points, so its rows gather in a list in table order.
        dictChuanSongData.GetOrAdd(row.Int(campId)).Add(point);
    }
    AutoPathManager::Instance().LoadBaseMapData(1);
}

void MapManager::LoadCheFuData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn campId = table.Column("nCampId"), npcId = table.Column("nNpcTempId"),
                    mapId = table.Column("nMapId"), x = table.Column("nX"), y = table.Column("nY");
    // Here a camp has a single record: of two rows for the same camp, the later one stands.
    for (const TabRow& row : table.Rows(2))
        dictCheFuData.Set(row.Int(campId), {row.Int(npcId), row.Int(mapId), row.Int(x), row.Int(y)});
}

void MapManager::LoadMapToolbar(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn mapType = table.Column("MapType");
    const OptionColumns options[kToolbarOptions] = {{table, 1}, {table, 2}, {table, 3}};
    for (const TabRow& row : table.Rows(3)) {
        const Ref<MapToolbar> toolbar = New<MapToolbar>();
        toolbar->szMapType = row.String(mapType);
        // GetMapToolbar searches by the map's type, so a toolbar under the empty type would turn
        // up on unknown maps.
        if (toolbar->szMapType.empty()) continue;
        // An option without a name is left out and the ones behind it move up. With only options 1
        // and 3 named, the toolbar holds two, at the indexes 0 and 1, so an index does not tell
        // the column number.
        for (const OptionColumns& columns : options)
            if (const MapToolbar::Option option = ReadOption(row, columns); !option.name.empty())
                toolbar->options.Add(option);
        mToolbars.Add(toolbar->szMapType, toolbar);
    }
}

void MapManager::LoadMapCamp(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn mapClass = table.Column("MapClass");
    std::array<TabColumn, kCampCount> campColumns;
    for (int32_t camp = 0; camp < kCampCount; ++camp) campColumns[camp] = table.Column(Format("Camp_{0}", camp));
    for (const TabRow& row : table.Rows(2)) {
        // Rows that repeat a map class add to the same lists instead of replacing them.
        auto& camps = dicCampMaps.GetOrAdd(row.String(mapClass));
        for (int32_t camp = 0; camp < kCampCount; ++camp) {
            // Created before the cell is looked at, so that GetCampMap can tell a camp without
            // maps from an unknown one.
            List<int32_t>& maps = camps.GetOrAdd(camp);
            // Semicolons around the list are cut off, so "101,102;" gives 101 and 102, and a cell
            // with nothing but ";" counts as blank. What remains must be whole numbers parted by
            // commas.
            const std::string cell(Text::Trim(row.String(campColumns[camp]), ";"));
            if (cell.empty()) continue;
            for (const std::string& id : Text::Split(cell, ',')) maps.Add(Parse<int32_t>(id));
        }
    }
}

void MapManager::LoadCityInfos(ByteView bytes) {
    // The rows are appended to a plain list, so without this a second load would show each city
    // twice.
    mCityInfosList.Clear();
    const TabFileEx table(bytes);
    const TabColumn position = table.Column("MapIconPosition"), campId = table.Column("CampId"),
                    mapId = table.Column("MapId"), icon = table.Column("MapIcon"), timeKey = table.Column("TimeKey");
    for (const TabRow& row : table.Rows(2)) {
        // The cell must hold at least two whole numbers: "120,45" puts the icon at (120, 45, 0).
        // There is no fallback for a blank cell.
        const List<std::string> place = Text::Split(row.String(position), ',');
        mCityInfosList.Add({row.Int(campId, -1), row.Int(mapId),
                            Vector3(Parse<int32_t>(place[0]), Parse<int32_t>(place[1]), 0), row.String(icon),
                            row.String(timeKey)});
    }
}

void MapManager::LoadCampWorldMap(ByteView bytes) {
    mListCampWorld.Clear();
    const TabFileEx table(bytes);
    const TabColumn campId = table.Column("CampId"), background = table.Column("BGTex"),
                    icon = table.Column("CampIcon"), name = table.Column("szName");
    // The list is read by camp number but filled in row order, so the table needs its rows sorted
    // by camp, from 0 and without gaps. The camp id in a row does not move it.
    for (const TabRow& row : table.Rows(2))
        mListCampWorld.Add({row.Int(campId), row.String(background), row.String(icon), row.String(name)});
}

void MapManager::LoadMapOwnerMap(ByteView bytes) {
    // Emptied first so that a map which the new table no longer lists loses its city, and
    // GetCityIdByMap answers -1 for it.
    mDicMap2City.Clear();
    const TabFileEx table(bytes);
    const TabColumn mapId = table.Column("nMapTemplateId"), cityId = table.Column("nFamilyBattleCityId");
    for (const TabRow& row : table.Rows(3)) mDicMap2City.Add(row.Int(mapId), row.Int(cityId));
}

void MapManager::LoadRevivePos(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn mapColumn = table.Column("MapId"), x = table.Column("PosX"), y = table.Column("PosY");
    for (const TabRow& row : table.Rows(2)) {
        const int32_t mapId = row.Int(mapColumn);
        if (mapId == 0) continue;
        const MapRevivePos point{row.Int(x), row.Int(y)};
        // A list comes into being only together with its first point, so it is never empty.
        // GetMapRevivePos counts on that when it picks an index without checking the size.
        dicRevivePos.GetOrAdd(mapId).Add(point);
    }
}

void MapManager::LoadMapObjData(ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn groupId = table.Column("ID"), objId = table.Column("ObjId"), x = table.Column("nX"),
                    y = table.Column("nY"), dir = table.Column("nDir");
    for (const TabRow& row : table.Rows(2)) {
        const int32_t group = row.Int(groupId);
        // Group 0 stays unused, because a map whose animation id is 0 has no group to show.
        if (group == 0) continue;
        const MapObj object{row.Int(objId), row.Int(x), row.Int(y), row.Int(dir)};
        // Rows with the same ID form one group, which PlayLevelAniEffect places as a whole.
        dicMapObjs.GetOrAdd(group).Add(object);
    }
}

void MapManager::LoadMapInfo(const TableSet& taskDic) {
    for (const auto& file : taskDic) {
        const List<std::string> steps = Text::Split(file.first, '/');
        // Only the last two steps of the path matter: "maps/town/sinfo.txt" is read for the folder
        // town. A bare "sinfo.txt" has no folder to file its NPCs under and is passed over, as are
        // files of other names.
        if (steps.Count() < 2 || steps.Last() != "sinfo.txt") continue;
        Guarded(file.first, [&] { LoadNpcInfo(steps[steps.Count() - 2], file.second); });
    }
}

void MapManager::LoadNpcInfo(std::string_view infoFile, ByteView content) {
    // The folder gets its entry even if no row below is kept, so GetNpcPoss lists it too. Loading
    // the same folder again adds to its positions.
    auto& templates = dicMapNpcPos.GetOrAdd(infoFile);
    const TabFileEx table(content);
    const TabColumn idColumn = table.Column("Id"), x = table.Column("PosX"), y = table.Column("PosY"),
                    level = table.Column("Level"), showType = table.Column("ShowType"), desc = table.Column("Desc"),
                    name = table.Column("Name"), icon = table.Column("Icon");
    for (const TabRow& row : table.Rows(2)) {
        const int32_t id = row.Int(idColumn);
        // Negative ids are dropped as well, not just 0 as in the other tables.
        if (id <= 0) continue;
        // The position stays in server units, and the searches in MapManager scale it when they
        // compare. The show type is cut to one byte, so the table must keep it within 0 to 255;
        // 256 would turn into 0.
        const MapNpcPosInfo npc{
            WholeNumber(row, x), WholeNumber(row, y), row.Int(level),  static_cast<uint8_t>(row.Int(showType)),
            row.String(desc),    row.String(name),    row.String(icon)};
        // An NPC that stands in several places has one row for each, and GetNpcPos returns the
        // first of them.
        templates.GetOrAdd(id).Add(npc);
    }
}
