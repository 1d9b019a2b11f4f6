#include "map/autoplay/AutoFightSkillDataMgr.h"

#include "data/TabFileEx.h"

void AutoFightSkillDataMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(2))
        _mDict().Set(row.Int("ID"), New<AutoFightSkillData>())->szSkillid = row.String("SKILLID");
}
