// The requests for notices. Nothing is drawn here: whoever shows a kind of notice listens for it on the bus.

#include "core/Messenger.h"
#include "core/defines/ClientHooks.h"
#include "lua/LuaScriptMgr.h"
#include "ui/IUIManager.h"
#include "ui/UIEvents.h"
#include "ui/UIManager.h"
#include "ui/notices/HorseMsg.h"
#include "ui/notices/PropSelectionInfo.h"
#include "ui/notices/SpecialMsgBoxInfo.h"
#include "ui/notices/UIMsgBox.h"

namespace {

namespace Key = MessengerKeyDefine;

constexpr int32_t kClickSound = 201;

// The argument types choose the Messenger: a text and a uint32_t go out on Messenger<std::string,
// uint32_t>. Listeners must be registered with exactly these types, so changing a parameter's type
// here, even from uint32_t to int32_t, means changing its listeners as well.
template <class... Args>
void Announce(const Symbol& event, const Args&... arguments) {
    Messenger<Args...>::Broadcast(event, arguments...);
}

}  // namespace

void UIManager::PlayClickSound() { Hooks().playUISound(kClickSound); }

void UIManager::PushScreenTip(TextArg tips) { Announce(Key::Key_PushScreenTips, tips); }

// Uses an event of its own, because the added item id gives it another signature than the plain
// tip.
void UIManager::PushScreenTip(TextArg tips, uint32_t itemid) {
    Announce(Key::Key_PushScreenTipsWithItem, tips, itemid);
}

// The same event also takes the tip away: CloseConnectTips sends it with an empty text.
void UIManager::ShowConnectTips(TextArg msg) { Announce(Key::Key_PushConnectTips, msg); }

void UIManager::ShowHorseMsg(int32_t horseMsgType, TextArg msg, int32_t num, bool addToSystemChat) {
    Announce(Key::Key_AddHorseMsg, HorseMsg::CreateHorseMsg(horseMsgType, msg, num, addToSystemChat));
}

// The three kinds of horse message share one event and differ only in the CreateHorseMsg overload.
// Here the time comes before the text, and it must stay an int64_t in that place to pick the right
// one.
void UIManager::ShowTimeHorseMsg(int32_t horseMsgType, TextArg msg, int64_t time) {
    Announce(Key::Key_AddHorseMsg, HorseMsg::CreateHorseMsg(horseMsgType, time, msg));
}

void UIManager::ShowLocaltionHorseMsg(int32_t horseMsgType, TextArg msg, int32_t mapId, int32_t mapX, int32_t mapY) {
    // The vector carries the map id first, then the position: map 12 at (30, 45) becomes (12, 30,
    // 45). It is not a point in space.
    Announce(Key::Key_AddHorseMsg, HorseMsg::CreateHorseMsg(horseMsgType, msg, Vector3(mapId, mapX, mapY), 1));
}

// The plain, checkbox and action variants below all build a MsgBoxInfo and end here, so a listener
// needs only this one event to see them.
void UIManager::ShowMessageBox(const Ref<MsgBoxInfo>& info) { Announce(Key::Key_NewMsgBoxInfo, info); }

void UIManager::ShowMessageBox(TextArg content, TextArg callback, eMsgBtnType type, TextArg okBtnStr,
                               TextArg cancelBtnStr, TextArg titleStr, TextArg currencyStr,
                               const List<CommonMaterialData>& itemData) {
    ShowMessageBox(New<MsgBoxInfo>(content, type, callback, okBtnStr, cancelBtnStr, titleStr, currencyStr, itemData));
}

void UIManager::ShowMessageBoxCheck(TextArg content, TextArg checkboxDes, bool defaultTog,
                                    const Callback<bool>& confirm, const Callback<>& cancel, eMsgBtnType type,
                                    TextArg okBtnStr, TextArg cancelBtnStr, TextArg titleStr) {
    ShowMessageBox(
        New<MsgBoxInfo>(content, checkboxDes, defaultTog, type, confirm, cancel, okBtnStr, cancelBtnStr, titleStr));
}

// The answer comes back through the two callbacks instead of a named event, so no listener has to
// be added for it.
void UIManager::ShowMessageActionBox(TextArg content, const Callback<>& confirm, const Callback<>& cancel,
                                     eMsgBtnType type, TextArg okBtnStr, TextArg cancelBtnStr, TextArg titleStr,
                                     TextArg cutDownStr, int32_t cutDownTime) {
    ShowMessageBox(
        New<MsgBoxInfo>(content, type, confirm, cancel, okBtnStr, cancelBtnStr, titleStr, cutDownStr, cutDownTime));
}

// No list of requests is kept here, so a withdrawal is itself an event, and whoever holds the
// requests has to match the name.
void UIManager::RemoveMessageBox(TextArg msgCallBack) { Announce(Key::Key_RemoveMsgBoxInfo, msgCallBack); }

void UIManager::ShowSpecialMessageActionBox(TextArg content, const Callback<>& leftBtn, const Callback<>& rightBtn,
                                            const Callback<>& closeBtn, eMsgBtnType type, TextArg leftBtnStr,
                                            TextArg rightBtnStr, TextArg titleStr,
                                            const List<CommonMaterialData>& itemData, bool enableRight,
                                            TextArg registKey) {
    const auto info = New<SpecialMsgBoxInfo>(content, type, leftBtn, rightBtn, closeBtn, leftBtnStr, rightBtnStr,
                                             titleStr, itemData, registKey);
    // Not a constructor argument, so it must be set before the announcement, while no listener has
    // seen the record yet.
    info->enableRight = enableRight;
    Announce(Key::Key_NewSpecialMsgBoxInfo, info);
}

// Needs a live Lua environment, since the request is a table made in it. The keys are the contract
// with whoever reads the table, so renaming one here means renaming it there.
void UIManager::ShowMessageBoxEx(TextArg content, TextArg callback, bool isSingleBtn, TextArg okBtnStr,
                                 TextArg cancelBtnStr, TextArg titleStr) {
    const Ref<LuaTable> request = LuaScriptMgr::GloablLuaEnv()->NewTable();
    // Title and button texts may be left out and then arrive as "", so each is passed with the
    // string key of a default caption.
    request->Set("title", UIMsgBox::CaptionOr(titleStr, "cstr_Prompt"));
    request->Set("okBtnDes", UIMsgBox::CaptionOr(okBtnStr, "cstr_ok"));
    request->Set("cancelBtnDes", UIMsgBox::CaptionOr(cancelBtnStr, "cstr_cancel"));
    request->Set("content", Format(UIMsgBox::kContentFormat, content));
    request->Set("szEventType", callback);
    request->Set("isSingleBtn", isSingleBtn);
    Announce(Key::Key_ShowMsgBoxTipsEx, request);
}

// Hears answers sent by MessageBoxCallBack, which carry one bool. Those of MessageBoxExCallBack
// have a second argument and go out on another Messenger, so a listener added here does not get
// them, even under the same name.
void UIManager::AddMessageBoxListener(Symbol name, const Callback<bool>& callback) {
    Messenger<bool>::AddListener(name, callback);
}

void UIManager::RemoveMessageBoxListener(Symbol name, const Callback<bool>& callback) {
    Messenger<bool>::RemoveListener(name, callback);
}

void UIManager::MessageBoxCallBack(Name name, bool isOk) {
    // The name given with the request becomes the event itself. An empty one means that nobody
    // asked for the answer, and nothing is sent.
    if (!name.empty()) Announce(Symbol(name), isOk);
}

void UIManager::MessageBoxExCallBack(Name name, bool isOk, const Ref<Object>& param) {
    if (!name.empty()) Announce(Symbol(name), isOk, param);
}

void UIManager::ShowItemTipsBox(const Ref<ItemTipInfo>& info) { Announce(Key::Key_NewItemTipInfo, info); }

void UIManager::ShowTips(const Ref<Item>& item, const Ref<UIBase>& baseUI) {
    // The window is sent even when it is empty, so listeners always take two arguments.
    Announce(Key::Key_ShowItemTipsByItem, item, baseUI);
}

void UIManager::ShowTips(uint32_t id, const Ref<UIBase>& org) { Announce(Key::Key_ShowItemTipsById, id, org); }

void UIManager::ShowPropSelBox(const Ref<PropSelectionInfo>& info) { Announce(Key::Key_OpenPropSel, info); }

// Packs its arguments into a record and goes through the overload above, so both forms reach
// listeners as the same event.
void UIManager::ShowPropSelBox(TextArg callback, bool mulsel, const List<ItemIndex>& itemIndexes) {
    const Ref<PropSelectionInfo> info = New<PropSelectionInfo>();
    info->SelectionIndexes = itemIndexes;
    info->IsMulSel = mulsel;
    info->SelectionCallback = callback;
    ShowPropSelBox(info);
}

void UIManager::ShowDirectExchange(eCurrencyType currencyType, int32_t num, const Ref<UIBase>& requestTrackUI) {
    // This and the currency requests below are carried out by the script table. While there is
    // none, before it exists or after the Lua environment is disposed, the request is dropped
    // without a message.
    if (const Ref<IUIManager> twin = LuaInstance()) twin->ShowDirectExchange(currencyType, num, requestTrackUI);
}

void UIManager::ShowEcNumNotEnough(eCurrencyType currencyType, TextArg customDesc, int32_t need,
                                   const Ref<UIBase>& requestTrackUI) {
    if (const Ref<IUIManager> twin = LuaInstance())
        twin->ShowEcNumNotEnough(currencyType, customDesc, need, requestTrackUI);
}

void UIManager::DoAddCurrency(eCurrencyType currencyType, const Ref<UIBase>& uiBase) {
    // The cast selects the int32_t overload; without it this method would call itself without end.
    DoAddCurrency(static_cast<int32_t>(currencyType), uiBase);
}

void UIManager::DoAddCurrency(int32_t currency, const Ref<UIBase>& uiBase) {
    if (const Ref<IUIManager> twin = LuaInstance()) twin->DoAddCurrency(currency, uiBase);
}

// The list is sent as a Ref<Object>, so listeners register for that type and turn it into what
// they expect themselves.
void UIManager::RefreshRankUI(const Ref<Object>& dataList) { Announce(Key::Key_GetWorldBossDamageList, dataList); }
