/*
 * Takes a trip offer from the scripts' message, unpacks it into a kind, an optional place and an
 * optional price, and shows the notice. Clicks act on what the last message stored: any button
 * hides the notice, and then two of them start the walk or the paid rush. The walk is steered on
 * this side by the path manager, whereas the rush only asks the server.
 */
#include "hud/main/tips/UITransmitTip.h"

#include "data/StringsMgr.h"
#include "items/UIHelperItems.h"
#include "lua/LuaValues.h"
#include "map/MapEvents.h"
#include "map/autoplay/AutoPathManager.h"
#include "net/RemoteProcedureCall.h"
#include "ui/UIHelper.h"
#include "ui/UIManager.h"
#include "widgets/text/WidgetLabel.h"
#include "world/WorldEvents.h"

namespace {

/// Empty unless that entry is an array of at least `count` numbers.
List<int32_t> NumbersAt(const LuaTable& table, int32_t index, int32_t count) {
    const Ref<LuaTable> entry = table.Get<LuaTable>(index);
    // An entry that is too short counts as missing, so a caller that finds the list filled may
    // index up to `count - 1`.
    return entry && entry->Length() >= count ? entry->As<List<int32_t>>() : List<int32_t>();
}

void StopAutomation() { Messenger<bool>::Broadcast(MessengerKeyDefine::Key_StopMainPlayerAI, true); }

}  // namespace

void UITransmitTip::Init(const Ref<UIInfo>&) {
    for (const auto& button : {mCancelBtn, mTransmitBtn, mFastTransmitBtn})
        UIHelper::AddBtnClickEvent(button->Owner(), this, "OnClickEvent", button->Owner());
    mSubscriptions.Add<Ref<LuaTable>>(MessengerKeyDefine::Key_TransmitTip, {this, &UITransmitTip::RefreshContent});
}

void UITransmitTip::RefreshContent(const Ref<LuaTable>& tbData) {
    const List<int32_t> place = NumbersAt(*tbData, 2, 3);
    const List<int32_t> price = NumbersAt(*tbData, 3, 2);
    szKey = tbData->Get<std::string>(1);
    contentLab->SetText(StringsMgr::Get("TransmitKey_" + szKey));

    // The window is reused, so an offer without a place or price must not inherit the former one.
    mPosInfo.reset();
    mMoneyData.reset();
    if (!place.IsEmpty())
        mPosInfo = MapPos().SetValue(place[0], static_cast<float>(place[1]), static_cast<float>(place[2]));
    if (!price.IsEmpty()) mMoneyData = CurrencyData{static_cast<eCurrencyType>(price[0]), price[1]};
    mFastTransmitBtn->ExtLabel->SetText(
        mMoneyData ? Format("{0}{1}", UIHelper::ParseCurrency2LabelName(mMoneyData->currencyType), price[1]) : "");
    Owner()->SetActive(true);
}

void UITransmitTip::OnClickEvent(const Ref<SceneObject>& obj) {
    Owner()->SetActive(false);
    if (obj->Name() == "transmitBtn" && mPosInfo) Walk();
    if (obj->Name() == "fastTransmitBtn") Rush();
}

void UITransmitTip::Walk() const {
    constexpr int32_t kBossKeeperTemplate = 2285;
    StopAutomation();
    // This kind opens a window instead of walking, and its place goes unused.
    if (szKey == "kill") return UIManager::Instance().OpenUI("UIFamilyPet");
    Ref<AutoPathCallBack> talk;
    if (szKey == "boss")
        talk = New<AutoPathCallBack>(&AutoPathManager::CBNpc, kBossKeeperTemplate,
                                     AutoPathCallBack::eAutoPathTargetType::npc);
    AutoPathManager::Instance().GotoPos(*mPosInfo, talk, true);
}

void UITransmitTip::Rush() const {
    // Checked before the automation stops, so a player who is short of money keeps it running.
    if (mMoneyData && !UIHelper::CheckMoneyEnough(mMoneyData->currencyType, mMoneyData->materialNum, true)) return;
    StopAutomation();
    RemoteProcedureCall::CallServerScript("YangZhuCmd", "OnRushMap");
}
