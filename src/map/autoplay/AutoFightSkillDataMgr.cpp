/*
 * Reads the default skill slots into a map by faction, where AutoFightManager::InitSkillList looks
 * them up.
 */
#include "map/autoplay/AutoFightSkillDataMgr.h"

#include "data/TabFileEx.h"

void AutoFightSkillDataMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn id = table.Column("ID"), skill = table.Column("SKILLID");
    for (const TabRow& row : table.Rows(2))
        _mDict().Set(row.Int(id), New<AutoFightSkillData>())->szSkillid = row.String(skill);
}
