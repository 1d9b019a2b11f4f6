#pragma once

#include "base/Log.h"
#include "base/Symbol.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"
#include "ui/notices/MsgBoxInfo.h"

/// Opens, orders and closes the windows.
class UIManager final : public Singleton<UIManager> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("UIManager::OnLoadConfig"); }

    void CloseAllUI();

    static void PushScreenTip(const std::string& tips);
    static void ShowConnectTips(const std::string& msg);
    static void CloseConnectTips() { ShowConnectTips({}); }

    static void ShowMessageBox(const Ref<MsgBoxInfo>& info);
    /// The answer is broadcast as the event `callback`.
    static void ShowMessageBox(const std::string& content, const std::string& callback,
                               eMsgBtnType type = eMsgBtnType::Both);
    static void ShowMessageActionBox(const std::string& content, const Callback<>& confirm, const Callback<>& cancel,
                                     eMsgBtnType type = eMsgBtnType::Both);
    static void AddMessageBoxListener(Symbol name, const Callback<bool>& callback);
    static void RemoveMessageBoxListener(Symbol name, const Callback<bool>& callback);
};
