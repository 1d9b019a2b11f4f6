/*
 * Typed wrappers that hand their arguments to the script through `Call` and return its answer as
 * the template type. The method's own name, passed as `__func__`, selects the function, so both
 * sides must be renamed together.
 */
#pragma once

#include "core/values/MagicAttrib.h"
#include "lua/LuaValues.h"
#include "ui/UIBase.h"

/// The script side of `UIHelper`.
class IUIHelper final : public LuaInterface {
public:
    std::string GetMagicDesc(const MagicAttrib& attr) const { return Call<std::string>(__func__, attr); }
    Ref<LuaTable> GetStarInfo2Table(int32_t enhance) const { return Call<LuaTable>(__func__, enhance); }
    bool CheckMoneyEnough(int32_t nCurrencyType, int32_t nNeed, bool bOpenExchange,
                          const Ref<UIBase>& requestTrackUIBase) const {
        return Call<bool>(__func__, nCurrencyType, nNeed, bOpenExchange, requestTrackUIBase);
    }
};
