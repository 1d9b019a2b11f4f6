#pragma once

#include <string>

#include "base/Delegate.h"
#include "base/Marks.h"

enum class eMsgBtnType : int32_t { Single, Both };

/// One request for the message box.
struct REFLECTED MsgBoxInfo : Object {
    std::string Content;
    eMsgBtnType BtnType = eMsgBtnType::Both;
    /// The event on which the answer is broadcast.
    std::string MsgCallBack;
    Callback<> onClickSureBtn;
    Callback<> onClickCancleBtn;
};
