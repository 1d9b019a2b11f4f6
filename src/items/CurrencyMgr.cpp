#include "items/CurrencyMgr.h"

#include "core/Utils.h"
#include "data/TabFileEx.h"
#include "lua/LuaScriptMgr.h"

void CurrencyMgr::OnLoadConfig(std::string_view, ByteView bytes) {
    const TabFileEx table(bytes);
    for (const TabRow& row : table.Rows(3)) {
        const auto info = New<CurrencyInfo>();
        info->currencyType = static_cast<eCurrencyType>(row.Int("CurrencyType"));
        info->displayName = row.String("DisplayName");
        info->spriteName = row.String("SpriteName");
        info->labelName = row.String("LabelName");
        info->groupId = row.Int("GroupId");
        info->taskId = row.Int("TaskId");
        info->groupTaskId = info->groupId << 16 | (info->taskId & 0xFFFF);
        if (const std::string item = row.String("ItemGDPL"); !item.empty())
            info->itemIndex = Utils::String2ItemIndex(item);

        mInfoDic.Set(info->currencyType, info);
        if (info->groupTaskId > 0) mTaskId2InfoDic.Set(info->groupTaskId, info);
    }
}

Ref<LuaTable> CurrencyMgr::GetCurrencyGDPL(eCurrencyType type) const {
    const Ref<LuaTable> numbers = LuaScriptMgr::GloablLuaEnv()->NewTable();
    const ItemIndex index = GetCurrencyItemIndex(type);
    if (index == ItemIndex::Empty) return numbers;
    int32_t key = 0;
    for (const int32_t number : {index.nGenre, index.nDetailType, index.nParticular, index.nLevel})
        numbers->Set(++key, number);
    return numbers;
}

eCurrencyType CurrencyMgr::GetCurrencyType(int32_t groupTaskId) const {
    const Ref<CurrencyInfo> info = mTaskId2InfoDic.GetOr(groupTaskId);
    return info ? info->currencyType : eCurrencyType::EC_UnKnown;
}
