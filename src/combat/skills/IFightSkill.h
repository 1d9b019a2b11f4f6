#pragma once

#include "lua/LuaScriptMgr.h"

/// What the scripts know of skills and enchantments. Each list may be absent.
class IFightSkill final : public LuaInterface {
public:
    static Ref<IFightSkill> Skills() { return LuaScriptMgr::GetLuaMemberInPath<IFightSkill>("FightSkill"); }
    static Ref<IFightSkill> Enchantments() { return LuaScriptMgr::GetLuaMemberInPath<IFightSkill>("SkillEnchant"); }

    /// Records of "szName", an attribute, and "szData", its three values.
    Ref<LuaTable> GetLevelData(std::string_view className, int32_t level) const {
        return Call<LuaTable>(__func__, className, level);
    }
    Ref<LuaTable> GetConflictingSkillList(int32_t skillId) const { return Call<LuaTable>(__func__, skillId); }
    int32_t GetStateGroupReplaceType(int32_t skillId) const { return Call<int32_t>(__func__, skillId); }

    /// The skills that an enchantment touches, and what it does to one of them.
    Ref<LuaTable> GetSkillList(std::string_view className, int32_t level) const {
        return Call<LuaTable>(__func__, className, level);
    }
    Ref<LuaTable> GetMagicList(int32_t skillId, std::string_view className, int32_t level) const {
        return Call<LuaTable>(__func__, skillId, className, level);
    }

    /// Scripts give integers as numbers or as texts. Throws for anything else.
    static int32_t IntegerAt(const LuaTable& table, const LuaArgument& key);
    static List<int32_t> IntegersOf(const Ref<LuaTable>& list);
};
