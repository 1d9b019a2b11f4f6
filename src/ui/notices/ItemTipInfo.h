#pragma once

#include "ui/notices/MsgBoxInfo.h"

/// One request for the box that shows what something costs in items.
struct REFLECTED ItemTipInfo final : Object {
    std::string Content;
    eMsgBtnType BtnType = eMsgBtnType::Both;
    /// The event on which the answer is broadcast, if any.
    std::string MsgCallBack;
    std::string OkBtnStr;
    std::string CancelBtnStr;
    std::string TitleStr;
    List<CommonMaterialData> DisplayItems;
    /// The cells leave out how many the player owns.
    bool OnlyShowCostNum = false;

    ItemTipInfo() = default;
    ItemTipInfo(std::string content, eMsgBtnType type, std::string callback, std::string okBtnStr = "",
                std::string cancelBtnStr = "", std::string titleStr = "", bool bOnlyShowCostNum = false)
        : Content(std::move(content)),
          BtnType(type),
          MsgCallBack(std::move(callback)),
          OkBtnStr(std::move(okBtnStr)),
          CancelBtnStr(std::move(cancelBtnStr)),
          TitleStr(std::move(titleStr)),
          OnlyShowCostNum(bOnlyShowCostNum) {}

    void AddDisplayItem(const CommonMaterialData& materialData) { DisplayItems.Add(materialData); }
    void AddDisplayItems(const List<CommonMaterialData>& materialDatas) { DisplayItems.AddRange(materialDatas); }
};
