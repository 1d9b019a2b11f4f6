#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The title tables.
class TitleSetting final : public Singleton<TitleSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("TitleSetting::OnLoadConfig"); }

    int32_t MakeAndCheckTitleId(uint8_t /*genre*/, uint8_t /*detailType*/, uint8_t /*titleLevel*/) const {
        Unbuilt("TitleSetting::MakeAndCheckTitleId");
        return 0;
    }

    /// One level of a title.
    struct REFLECTED TitleLevelAttr final : Object {
        std::string szTitleName;
        std::string szTitleImage;
        Color gradientTopColor = Color::White();
        Color gradientBottomColor = Color::White();
    };
};
