#pragma once

#include "core/Messenger.h"
#include "core/values/CostData.h"
#include "map/MapPos.h"
#include "ui/controls/UIGeneralItem.h"
#include "ui/notices/UINoticeAndMessage.h"

class LuaTable;

/// The scripts' offer of a trip: on foot, or at once for a price.
class UITransmitTip final : public NoticeAndMessageBase {
public:
    Ref<WidgetLabel> contentLab;
    /// The last one's `ExtLabel` shows the price.
    Ref<UIGeneralItem> mCancelBtn, mTransmitBtn, mFastTransmitBtn;

    void Init(const Ref<UIInfo>& uiInfo) override;
    void Deinit() override { mSubscriptions.RemoveAll(); }
    void ClearData() override {}

    /// Takes `{kind, {map, x, y}, {currency, amount}}`; the price is optional.
    void RefreshContent(const Ref<LuaTable>& tbData);
    void OnClickEvent(const Ref<SceneObject>& obj);

private:
    void Walk() const;
    void Rush() const;

    std::string szKey;
    std::optional<MapPos> mPosInfo;
    std::optional<CurrencyData> mMoneyData;
    Subscriptions mSubscriptions;
};
