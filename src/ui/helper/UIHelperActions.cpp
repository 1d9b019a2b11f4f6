/*
 * Hands both questions to the helper that LuaInstance() returns, with the currency as its
 * underlying number, and gives back the answers unchanged.
 */
#include "base/Numbers.h"
#include "ui/IUIHelper.h"
#include "ui/UIHelper.h"

bool UIHelper::CheckMoneyEnough(eCurrencyType currencyType, int32_t need, bool openExchangeui,
                                const Ref<UIBase>& requestTrackUIBase) {
    return LuaInstance()->CheckMoneyEnough(Underlying(currencyType), need, openExchangeui, requestTrackUIBase);
}

Ref<LuaTable> UIHelper::GetStarInfo(int32_t enhance) { return LuaInstance()->GetStarInfo2Table(enhance); }
