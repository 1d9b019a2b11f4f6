#pragma once

#include "base/Immortal.h"
#include "base/Math.h"
#include "core/Singleton.h"
#include "core/values/MagicAttrib.h"
#include "data/TableHandler.h"

/// The title tables. A title is named by genre, detail type and level, which together make its id; 0 is no title.
class REFLECTED TitleSetting final : public Singleton<TitleSetting> {
public:
    /// One level of a title.
    struct REFLECTED TitleLevelAttr final : Object {
        int32_t mCategoryId = 0;
        uint8_t byTitleRank = 0;
        int32_t nTitleDuration = 0;
        uint16_t dwTitleGraphId = 0;  // its attributes in "titlemagic"
        std::string szTitleName;
        std::string szTitleDesc;
        std::string szTitleImage;     // the ornament at each side
        std::string szTitleNameIcon;  // a picture, shown in place of the name
        int32_t m_cultivationAdd = 0;
        int32_t m_materialFlag = 0;
        std::string m_effectName;  // goes with the picture
        int32_t mDisplayWeight = 0;
        Color gradientTopColor = Color::White();
        Color gradientBottomColor = Color::White();
        Color effectColor = Color::White();  // of the outline
        Color bgColor = Color::White();      // of the glow
        int32_t titleType = 0;
    };

    struct REFLECTED TitleDetailTypeAttr : Object {};
    struct REFLECTED TitleDetailType final : TitleDetailTypeAttr {
        Dictionary<uint8_t, Ref<TitleLevelAttr>> dicTitleLevel;
    };

    struct REFLECTED TitleGenreAttr : Object {
        std::string szGenreName;
    };
    struct REFLECTED TitleGenre final : TitleGenreAttr {
        Dictionary<uint8_t, Ref<TitleDetailType>> dicTitleDetailType;
    };

    struct REFLECTED TitleType {
        int32_t typeId = 0;
        std::string typeName;
    };

    /// A title that the player owns.
    struct REFLECTED TitleCoreData final : Object {
        int32_t nTitleId = 0;
        uint32_t dwTitleParam = 0;
        int64_t lTitleEndTime = 0;  // the server's Unix time; never, unless above 0
        uint8_t byTitleStatus = 0;  // a `KE_TITLE_STATUS`
    };

    /// These two are for the scripts: a title, and a level, with their ids.
    struct REFLECTED TitleDetailTypeWithID final : Object {
        TitleDetailTypeWithID(uint8_t id1, uint8_t id2, Ref<TitleDetailType> data)
            : m_id1(id1), m_id2(id2), m_data(std::move(data)) {}
        uint8_t m_id1, m_id2;
        Ref<TitleDetailType> m_data;
    };
    struct REFLECTED TitleItemData final : Object {
        TitleItemData(uint8_t id1, uint8_t id2, uint8_t id3, Ref<TitleLevelAttr> data)
            : m_id1(id1), m_id2(id2), m_id3(id3), m_data(std::move(data)) {}
        uint8_t m_id1, m_id2, m_id3;
        Ref<TitleLevelAttr> m_data;
    };

    /// The scripts may replace these: whether a title exists, and its attributes by id.
    static Delegate<bool(uint8_t, uint8_t, uint8_t)> IdValidFunc;
    static Delegate<List<MagicAttrib>(int32_t)> MagicAttribsFunc;

    NOT_REFLECTED static void OnLoadConfig(std::string_view config, ByteView data);
    /// A bad row throws, so these two never give false.
    NOT_REFLECTED static bool LoadTitleConfig(std::string_view config, ByteView data);
    NOT_REFLECTED static bool LoadTitleMagic(std::string_view config, ByteView data);
    NOT_REFLECTED static void LoadTitleType(ByteView data);

    static int32_t MakeCategoryId(uint8_t genre, uint8_t detailType, uint8_t titleLevel) {
        return genre << 16 | detailType << 8 | titleLevel;
    }
    /// 0 for a title that does not exist.
    static int32_t MakeAndCheckTitleId(uint8_t genre, uint8_t detailType, uint8_t titleLevel);
    static void ParseCategoryId(int32_t id, uint8_t& genre, uint8_t& detailType, uint8_t& titleLevel);
    static bool CheckTitleIdValid(uint8_t genre, uint8_t detailType, uint8_t titleLevel);

    /// The look-ups give nothing for what the tables do not list.
    static Ref<TitleLevelAttr> GetTitleLevelAttr(uint8_t genre, uint8_t detailType, uint8_t titleLevel);
    static Ref<TitleLevelAttr> GetTitleLevelAttrById(int32_t titleId);
    static Ref<TitleGenreAttr> GetTitleGenreAttr(uint8_t genre) { return dicTitleGenre().GetOr(genre); }
    /// Nothing for genre 0 either.
    static Ref<TitleDetailTypeAttr> GetTitleDetailTypeAttr(uint8_t genre, uint8_t detailType);
    static const Dictionary<uint8_t, Ref<TitleGenre>>& GetTitleGenre() { return dicTitleGenre(); }
    static const List<TitleType>& GetTitleTypeList() { return titleTypeList(); }
    static List<MagicAttrib> GetTitleMagicAttrb(uint16_t graphId) { return dicTitleMagic().GetOr(graphId); }
    static List<MagicAttrib> GetTitleMagicAttrbs(int32_t titleId);

    /// How many titles there are; their levels do not count.
    static int32_t TitleMaxNum();
    /// How many the own player holds, whatever their status.
    static int32_t GetCurTitleNum();
    /// These add up the own player's titles that are active or worn.
    static int32_t GetTotalCultivationAdd();
    static List<MagicAttrib> GetTotalAttr();

private:
    static Ref<TitleDetailType> FindDetailType(uint8_t genre, uint8_t detailType);

    static Dictionary<uint8_t, Ref<TitleGenre>>& dicTitleGenre() {
        return Immortal<Dictionary<uint8_t, Ref<TitleGenre>>>();
    }
    static Dictionary<uint16_t, List<MagicAttrib>>& dicTitleMagic() {
        return Immortal<Dictionary<uint16_t, List<MagicAttrib>>, TitleSetting>();
    }
    static List<TitleType>& titleTypeList() { return Immortal<List<TitleType>>(); }
};
