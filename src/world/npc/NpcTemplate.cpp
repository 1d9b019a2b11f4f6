/*
 * Fills the level values of an `NpcTemplate` from the Lua scripts, with one script call for each
 * value. `InitNpcLevelData` walks a table that pairs script names with fields, and
 * `GetNpcLevelDataFromScript` puts each question with the template's own series, level and
 * property parameter. Those three must be set before the values are asked for.
 */
#include "world/npc/NpcTemplate.h"

#include "lua/LuaScriptMgr.h"

namespace {

class INpc final : public LuaInterface {
public:
    // `__func__` hands this method's own name to `Call`, so renaming the method changes what is
    // asked of the script.
    int32_t GetLevelData(std::string_view className, std::string_view key, SERIES_TYPE series, int32_t level,
                         const Ref<LuaTable>& params) const {
        return Call<int32_t>(__func__, className, key, series, level, params);
    }
};

// The names are the scripts' keys and need not match the fields: "LightingDamageBase" fills
// `nLightDamageBase`.
constexpr std::pair<std::string_view, int32_t NpcTemplate::*> kLevelValues[] = {
    {"Defense", &NpcTemplate::nDefend},
    {"AR", &NpcTemplate::nAttackRating},
    {"FireResist", &NpcTemplate::nFireResist},
    {"ColdResist", &NpcTemplate::nColdResist},
    {"LightResist", &NpcTemplate::nLightResist},
    {"WoodResist", &NpcTemplate::nWoodResist},
    {"GoldResist", &NpcTemplate::nGoldResist},
    {"GoldDamageBase", &NpcTemplate::nGoldDamageBase},
    {"WoodDamageBase", &NpcTemplate::nWoodDamageBase},
    {"ColdDamageBase", &NpcTemplate::nColdDamageBase},
    {"FireDamageBase", &NpcTemplate::nFireDamageBase},
    {"LightingDamageBase", &NpcTemplate::nLightDamageBase},
    {"PhysicsDamageEnhance", &NpcTemplate::nPhysicsDamageEnhanceV},
    {"MagicDamageEnhance", &NpcTemplate::nMagicDamageEnhanceV},
    {"PhysicsResist", &NpcTemplate::nPhysicsResistV},
    {"MagicResist", &NpcTemplate::nMagicResistV},
};

}  // namespace

bool NpcTemplate::InitNpcLevelData() {
    // Narrows to 32 bits; life alone is read without it and keeps all 64.
    const auto ask = [this](std::string_view name) { return static_cast<int32_t>(GetNpcLevelDataFromScript(name)); };
    nLifeMax = GetNpcLevelDataFromScript("Life");
    for (const auto& [name, field] : kLevelValues) this->*field = ask(name);
    const int32_t least = ask("MinDamage");
    sPhysicDamage = MagicAttrib(MAGIC_ATTRIB::magic_invalid, least, 0, ask("MaxDamage"));
    return true;
}

int64_t NpcTemplate::GetNpcLevelDataFromScript(std::string_view dataName) const {
    const Ref<LuaTable> params = LuaScriptMgr::GloablLuaEnv()->NewTable();
    // The property parameter goes in third place, and the entries around it are filled so that the
    // table has no gaps.
    for (const int32_t unused : {1, 2, 4}) params->Set(unused, "");
    params->Set(3, szPropParam);
    return LuaScriptMgr::GetLuaMemberInPath<INpc>("Npc")->GetLevelData("default", dataName, eSeries, nLevel, params);
}
