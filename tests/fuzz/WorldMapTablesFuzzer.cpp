#include "fuzz/Fuzzer.h"
#include "map/MapManager.h"

namespace {

/// The input is read as each table that the world map shows: a map's NPC positions, whose entries become markers and
/// rows, the cities, the camps and the cities' maps. Then the map page's look-ups are made of what was read.
void Feed(ByteView input) {
    MapManager maps;
    Attempt([&] { maps.LoadNpcInfo("fuzzed", input); });
    for (const std::string_view table : {"worldmap", "worldMap_Camp", "MapOwnerMap"})
        Attempt([&] { maps.OnLoadConfig(table, input); });
    for (const auto& [template_, entries] : maps.dicMapNpcPos.GetOr("fuzzed"))
        for (const MapNpcPosInfo& entry : entries) static_cast<void>(entry.name.size() + entry.desc.size());
    for (int32_t camp = -1; camp < maps.mListCampWorld.Count() + 1; ++camp) {
        Attempt([&] {
            for (const CityData& city : maps.GetCityByCamp(camp)) static_cast<void>(maps.GetCityIdByMap(city.nMapId));
        });
    }
}

const Fuzzer kFuzzer("WorldMapTables", Feed);

}  // namespace
