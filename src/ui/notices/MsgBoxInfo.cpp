/*
 * Builds message box requests in three forms that differ in how the answer gets back: through
 * plain callbacks, through a callback that takes the check box's state, or through a named event.
 * The first two hand the shared texts to the third and then fill in their own fields.
 */
#include "ui/notices/MsgBoxInfo.h"

// The empty `std::string` in the third place selects the constructor that takes an event name, and
// leaves that name empty because the answer goes through the callbacks.
MsgBoxInfo::MsgBoxInfo(std::string content, eMsgBtnType btnType, Callback<> callback, Callback<> cancleCallback,
                       std::string okBtnStr, std::string cancelBtnStr, std::string titleStr, std::string cutDownStr,
                       int32_t cutDownTime)
    : MsgBoxInfo(std::move(content), btnType, std::string(), std::move(okBtnStr), std::move(cancelBtnStr),
                 std::move(titleStr)) {
    onClickSureBtn = std::move(callback);
    onClickCancleBtn = std::move(cancleCallback);
    CutDownStr = std::move(cutDownStr);
    CutDownTime = cutDownTime;
}

MsgBoxInfo::MsgBoxInfo(std::string content, std::string checkBoxDes, bool defaultTog, eMsgBtnType btnType,
                       Callback<bool> callback, Callback<> cancleCallback, std::string okBtnStr,
                       std::string cancelBtnStr, std::string titleStr)
    : MsgBoxInfo(std::move(content), btnType, std::string(), std::move(okBtnStr), std::move(cancelBtnStr),
                 std::move(titleStr)) {
    // Only the callback with the check box's state is set for the confirm button; `onClickSureBtn`
    // stays empty in this form.
    onClickSureBtnWithCheck = std::move(callback);
    onClickCancleBtn = std::move(cancleCallback);
    CheckBoxDes = std::move(checkBoxDes);
    // The parameter hides the field of the same name, so `this->` is needed to reach the field.
    this->defaultTog = defaultTog;
}

MsgBoxInfo::MsgBoxInfo(std::string content, eMsgBtnType btnType, std::string callback, std::string okBtnStr,
                       std::string cancelBtnStr, std::string titleStr, std::string currencyStr,
                       List<CommonMaterialData> itemData)
    : Content(std::move(content)),
      BtnType(btnType),
      MsgCallBack(std::move(callback)),
      OkBtnStr(std::move(okBtnStr)),
      CancelBtnStr(std::move(cancelBtnStr)),
      TitleStr(std::move(titleStr)),
      CurrencyStr(std::move(currencyStr)),
      ItemData(std::move(itemData)) {}
