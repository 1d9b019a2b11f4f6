#pragma once

#include "base/Bytes.h"
#include "base/Dictionary.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"

class LuaTable;

/// How each currency is shown, and which task value holds the player's balance. One that the table does not list has
/// empty texts, ids of 0 and the empty index.
class REFLECTED CurrencyMgr final : public Singleton<CurrencyMgr> {
public:
    struct REFLECTED CurrencyInfo final : Object {
        eCurrencyType currencyType{};
        std::string displayName;
        std::string spriteName;
        std::string labelName;
        int32_t groupId = 0;
        int32_t taskId = 0;
        int32_t groupTaskId = 0;
        ItemIndex itemIndex;  // what stands for it in an item cell
    };

    NOT_REFLECTED void OnLoadConfig(std::string_view config, ByteView bytes);

    Ref<CurrencyInfo> GetCurrencyInfo(eCurrencyType type) const { return mInfoDic.GetOr(type); }
    std::string GetCurrencyName(eCurrencyType type) const { return Field(type, &CurrencyInfo::displayName); }
    std::string GetCurrencySpriteName(eCurrencyType type) const { return Field(type, &CurrencyInfo::spriteName); }
    std::string GetCurrencyLabelName(eCurrencyType type) const { return Field(type, &CurrencyInfo::labelName); }
    int32_t GetCurrencyTaskId(eCurrencyType type) const { return Field(type, &CurrencyInfo::taskId); }
    int32_t GetCurrencyGroupTaskId(eCurrencyType type) const { return Field(type, &CurrencyInfo::groupTaskId); }
    ItemIndex GetCurrencyItemIndex(eCurrencyType type) const { return Field(type, &CurrencyInfo::itemIndex); }
    CommonMaterialData GetCurrencyCommonData(eCurrencyType type, int32_t num) const {
        return {GetCurrencyItemIndex(type), num};
    }
    /// The four numbers of its item's index, or an empty table.
    Ref<LuaTable> GetCurrencyGDPL(eCurrencyType type) const;
    /// `EC_UnKnown` for a task value that is no balance.
    eCurrencyType GetCurrencyType(int32_t groupTaskId) const;

private:
    template <class T>
    T Field(eCurrencyType type, T CurrencyInfo::*field) const {
        const Ref<CurrencyInfo> info = GetCurrencyInfo(type);
        return info ? (*info).*field : T();
    }

    Dictionary<eCurrencyType, Ref<CurrencyInfo>> mInfoDic;
    Dictionary<int32_t, Ref<CurrencyInfo>> mTaskId2InfoDic;
};
