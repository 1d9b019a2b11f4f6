#pragma once

#include "ui/notices/MsgBoxInfo.h"

/// One request for the box with three ways out. An empty caption or title stands for the usual one.
struct REFLECTED SpecialMsgBoxInfo final : Object {
    std::string Content;
    /// `Single` shows the left button alone.
    eMsgBtnType BtnType = eMsgBtnType::Both;
    std::string TitleStr;
    std::string LeftBtnStr;
    std::string RightBtnStr;
    /// The name under which the player may silence the question until logout.
    std::string RegistKey;
    Callback<> OnClicklBtn;
    Callback<> OnClickrBtn;
    Callback<> OnClickcBtn;
    /// Shown only when there are exactly two.
    List<CommonMaterialData> ItemData;
    bool enableRight = true;

    SpecialMsgBoxInfo() = default;
    SpecialMsgBoxInfo(std::string content, eMsgBtnType btnType, Callback<> leftCallback, Callback<> rightCallback,
                      Callback<> closeCallback, std::string leftBtnStr, std::string rightBtnStr, std::string titleStr,
                      List<CommonMaterialData> itemData, std::string szRegistKey)
        : Content(std::move(content)),
          BtnType(btnType),
          TitleStr(std::move(titleStr)),
          LeftBtnStr(std::move(leftBtnStr)),
          RightBtnStr(std::move(rightBtnStr)),
          RegistKey(std::move(szRegistKey)),
          OnClicklBtn(std::move(leftCallback)),
          OnClickrBtn(std::move(rightCallback)),
          OnClickcBtn(std::move(closeCallback)),
          ItemData(std::move(itemData)) {}
};
