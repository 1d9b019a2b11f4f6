// The world map's questions: who holds the cities, and where the officials of the player's camp stand.

#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

/// An official of the player's camp who keeps watch by the village's pond, in engine units.
constexpr int32_t kOfficialX = 54;
constexpr int32_t kOfficialZ = 30;
constexpr int32_t kOfficialIcon = 1;
constexpr uint32_t kOfficialId = 90201;

/// The camp that stands with a camp, 0 for none: the sample's 青嵐 and 玄川 are allied, and 赤霞 stands alone.
int32_t AllyOf(int32_t camp) {
    constexpr int32_t kQinglan = 1, kXuanchuan = 3;
    if (camp == kQinglan) return kXuanchuan;
    return camp == kXuanchuan ? kQinglan : 0;
}

nlohmann::json Cities() {
    return nlohmann::json::array({
        {{"nCityId", 1}, {"OwnerFamilyId", 0}, {"OwnerFamilyName", ""}},
        {{"nCityId", 2}, {"OwnerFamilyId", 7}, {"OwnerFamilyName", "松風"}},
    });
}

const Feature kWorldMap("WorldMap", [](Sandbox& sandbox) {
    sandbox.game.OnScript("FamilyBattleCmd", [](Session& session, const nlohmann::json& arguments) {
        if (arguments.at(0) == "ShowCityInfo")
            session.CallClient({"FamilyBattleCities", Cities(), AllyOf(session.role->camp)});
    });
    sandbox.game.OnScript("SyncCampPlayerCmd", [](Session& session, const nlohmann::json& arguments) {
        if (arguments.at(0) != "c2s_OpenSync" || arguments.at(1) != 1) return;
        const nlohmann::json official = {kOfficialX, kOfficialZ, kOfficialIcon, kOfficialId};
        session.CallClient({"CampPlayers", nlohmann::json::array({official})});
    });
});

}  // namespace
}  // namespace sandbox
