/*
 * Reads the currency table into two dictionaries that share their CurrencyInfo objects, one by
 * currency type and one by packed task number. The lookups answer from these, so they give only
 * empty results until OnLoadConfig has run.
 */
#include "items/CurrencyMgr.h"

#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "lua/LuaScriptMgr.h"

void CurrencyMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    const TabColumn type = table.Column("CurrencyType"), displayName = table.Column("DisplayName"),
                    spriteName = table.Column("SpriteName"), labelName = table.Column("LabelName"),
                    groupId = table.Column("GroupId"), taskId = table.Column("TaskId"),
                    itemIndex = table.Column("ItemGDPL");
    for (const TabRow& row : table.Rows(3)) {
        const auto info = New<CurrencyInfo>();
        info->currencyType = static_cast<eCurrencyType>(row.Int(type));
        info->displayName = row.String(displayName);
        info->spriteName = row.String(spriteName);
        info->labelName = row.String(labelName);
        info->groupId = row.Int(groupId);
        info->taskId = row.Int(taskId);
        // The group takes the upper 16 bits and the task the lower: group 2 with task 5 gives
        // 131077. The mask keeps a large task id from spilling into the group.
        info->groupTaskId = info->groupId << 16 | (info->taskId & 0xFFFF);
        if (const std::string item = row.String(itemIndex); !item.empty())
            info->itemIndex = Utils::String2ItemIndex(item);

        mInfoDic.Set(info->currencyType, info);
        // A row with neither id packs to 0 and is left out, so it can be found by type only.
        if (info->groupTaskId > 0) mTaskId2InfoDic.Set(info->groupTaskId, info);
    }
}

Ref<LuaTable> CurrencyMgr::GetCurrencyGDPL(eCurrencyType type) const {
    const Ref<LuaTable> numbers = LuaScriptMgr::GloablLuaEnv()->NewTable();
    const ItemIndex index = GetCurrencyItemIndex(type);
    if (index == ItemIndex::Empty) return numbers;
    int32_t key = 0;
    // The key is raised before use, so the numbers sit at 1 to 4, as Lua arrays count.
    for (const int32_t number : {index.nGenre, index.nDetailType, index.nParticular, index.nLevel})
        numbers->Set(++key, number);
    return numbers;
}

eCurrencyType CurrencyMgr::GetCurrencyType(int32_t groupTaskId) const {
    const Ref<CurrencyInfo> info = mTaskId2InfoDic.GetOr(groupTaskId);
    return info ? info->currencyType : eCurrencyType::EC_UnKnown;
}
