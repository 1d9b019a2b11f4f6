#include "ui/UIManager.h"

#include "base/Log.h"
#include "core/Messenger.h"

void UIManager::CloseAllUI() { Unbuilt("UIManager::CloseAllUI"); }

void UIManager::ShowConnectTips(const std::string& msg) {
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_PushConnectTips, msg);
}

void UIManager::ShowMessageBox(const Ref<MsgBoxInfo>& info) {
    Messenger<Ref<MsgBoxInfo>>::Broadcast(MessengerKeyDefine::Key_NewMsgBoxInfo, info);
}

void UIManager::ShowMessageBox(const std::string& content, const std::string& callback, eMsgBtnType type) {
    const Ref<MsgBoxInfo> info = New<MsgBoxInfo>();
    info->Content = content;
    info->MsgCallBack = callback;
    info->BtnType = type;
    ShowMessageBox(info);
}

void UIManager::ShowMessageActionBox(const std::string& content, const Callback<>& confirm, const Callback<>& cancel,
                                     eMsgBtnType type) {
    const Ref<MsgBoxInfo> info = New<MsgBoxInfo>();
    info->Content = content;
    info->onClickSureBtn = confirm;
    info->onClickCancleBtn = cancel;
    info->BtnType = type;
    ShowMessageBox(info);
}

void UIManager::AddMessageBoxListener(Symbol name, const Callback<bool>& callback) {
    Messenger<bool>::AddListener(name, callback);
}

void UIManager::RemoveMessageBoxListener(Symbol name, const Callback<bool>& callback) {
    Messenger<bool>::RemoveListener(name, callback);
}

void UIManager::PushScreenTip(const std::string& tips) {
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_PushScreenTips, tips);
}
