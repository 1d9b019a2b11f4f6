/*
 * Typed calls into the script about opening windows, currency and the main camera. `Call` receives
 * the method's name through `__func__`, so a method and its script function must keep the same
 * name.
 */
#pragma once

#include "core/values/CostData.h"
#include "lua/LuaValues.h"
#include "ui/UIBase.h"

/// The script side of the window manager.
class IUIManager final : public LuaInterface {
public:
    /// May veto any window or tab.
    bool CanOpenUI(std::string_view uiClassName) const { return Call<bool>(__func__, uiClassName); }
    void ShowDirectExchange(eCurrencyType currencyType, int32_t num, const Ref<UIBase>& requestTrackUI) const {
        Call(__func__, currencyType, num, requestTrackUI);
    }
    // Arguments are passed by position: here the description comes before the amount, and the
    // requesting window last.
    void ShowEcNumNotEnough(eCurrencyType currencyType, std::string_view customDesc, int32_t need,
                            const Ref<UIBase>& requestTrackUI) const {
        Call(__func__, currencyType, customDesc, need, requestTrackUI);
    }
    void OptMainCameraWhenUIOpen(bool opt) const { Call(__func__, opt); }
    void DoAddCurrency(int32_t currency, const Ref<UIBase>& uiBase) const { Call(__func__, currency, uiBase); }
};
