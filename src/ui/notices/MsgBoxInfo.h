#pragma once

#include <string>

#include "base/Delegate.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/values/CostData.h"

enum class eMsgBtnType : int32_t { Single, Both };

/// One request for the message box. An empty caption or title stands for the usual one.
struct REFLECTED MsgBoxInfo : Object {
    std::string Content;
    eMsgBtnType BtnType = eMsgBtnType::Both;
    /// The event on which the answer is broadcast, and the name by which the request can be withdrawn.
    std::string MsgCallBack;
    std::string OkBtnStr;
    std::string CancelBtnStr;
    std::string TitleStr;
    Callback<> onClickSureBtn;
    /// Told whether the check box is ticked.
    Callback<bool> onClickSureBtnWithCheck;
    Callback<> onClickCancleBtn;
    std::string CurrencyStr;
    List<CommonMaterialData> ItemData;
    /// Without it there is no check box.
    std::string CheckBoxDes;
    bool defaultTog = false;
    /// A format for the seconds left until the box closes unanswered.
    std::string CutDownStr;
    int32_t CutDownTime = 0;

    MsgBoxInfo() = default;
    /// Answers through actions.
    MsgBoxInfo(std::string content, eMsgBtnType btnType, Callback<> callback, Callback<> cancleCallback,
               std::string okBtnStr = "", std::string cancelBtnStr = "", std::string titleStr = "",
               std::string cutDownStr = "", int32_t cutDownTime = 0);
    /// Has a check box.
    MsgBoxInfo(std::string content, std::string checkBoxDes, bool defaultTog, eMsgBtnType btnType,
               Callback<bool> callback, Callback<> cancleCallback, std::string okBtnStr = "",
               std::string cancelBtnStr = "", std::string titleStr = "");
    /// Answers on the bus.
    MsgBoxInfo(std::string content, eMsgBtnType btnType, std::string callback, std::string okBtnStr = "",
               std::string cancelBtnStr = "", std::string titleStr = "", std::string currencyStr = "",
               List<CommonMaterialData> itemData = {});
};

/// A request that answers itself when its time runs out.
struct CountdownMsgBoxInfo final : MsgBoxInfo {
    /// Given the seconds left, and the request's content and captions to turn into the texts to show.
    using CententCallback =
        Delegate<void(float time, std::string& content, std::string& strOk, std::string& strCancel)>;

    CententCallback ContentCallback;
    float TotalCountDownTime = 0;
    /// Seconds between calls of `ContentCallback`.
    float IntervarTime = 0;
    bool TriggerDefault = true;
};
