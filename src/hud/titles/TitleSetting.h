#pragma once

#include "base/Log.h"
#include "base/Math.h"
#include "combat/attributes/MagicAttrib.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The title tables.
class TitleSetting final : public Singleton<TitleSetting> {
public:
    void OnLoadConfig(std::string_view, ByteView) { Unbuilt("TitleSetting::OnLoadConfig"); }

    /// A title that the player owns.
    struct REFLECTED TitleCoreData final : Object {
        int32_t nTitleId = 0;
        uint32_t dwTitleParam = 0;
        int64_t lTitleEndTime = 0;  // the server's Unix time; never, unless above 0
        uint8_t byTitleStatus = 0;  // a `KE_TITLE_STATUS`
    };

    /// The scripts may replace these: whether a title exists, and its attributes by id.
    Delegate<bool(uint8_t, uint8_t, uint8_t)> IdValidFunc = &TitleSetting::CheckTitleIdValid;
    Delegate<List<MagicAttrib>(int32_t)> MagicAttribsFunc = &TitleSetting::GetTitleMagicAttrbs;

    static int32_t MakeCategoryId(uint8_t genre, uint8_t detailType, uint8_t titleLevel) {
        return genre << 16 | detailType << 8 | titleLevel;
    }

    /// One level of a title.
    struct REFLECTED TitleLevelAttr final : Object {
        std::string szTitleName;
        std::string szTitleImage;
        Color gradientTopColor = Color::White();
        Color gradientBottomColor = Color::White();
    };
    /// 0 for a title that does not exist.
    int32_t MakeAndCheckTitleId(uint8_t genre, uint8_t detailType, uint8_t titleLevel) const {
        return !IdValidFunc || IdValidFunc(genre, detailType, titleLevel)
                   ? MakeCategoryId(genre, detailType, titleLevel)
                   : 0;
    }

    static bool CheckTitleIdValid(uint8_t, uint8_t, uint8_t) {
        Unbuilt("TitleSetting::CheckTitleIdValid");
        return false;
    }
    static List<MagicAttrib> GetTitleMagicAttrbs(int32_t /*titleId*/) {
        Unbuilt("TitleSetting::GetTitleMagicAttrbs");
        return {};
    }
};
