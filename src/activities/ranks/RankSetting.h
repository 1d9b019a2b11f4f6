#pragma once

#include <array>
#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "core/values/CostData.h"
#include "data/TableHandler.h"

class LuaTable;

/// One entry of the ranking menu, from the table "rank_menu": a group, or a board within a group.
class REFLECTED RankMenuTemplate final : public Object {
public:
    int32_t id = 0;
    std::string name;
    /// The board type shown for it.
    int32_t rankTypeId = 0;
    /// Below 1 for a group.
    int32_t parentId = 0;
    /// Among its siblings.
    int32_t orderIndex = 0;
    /// Days after the server's opening during which it is shown; -1 in either is always.
    int32_t startDay = -1;
    int32_t endDay = -1;
    List<std::string> mShowFields;
    std::string mMyShowString;
    /// The award group of the board.
    int32_t mAwardID = 0;
    std::string mAwardRefField;
    int32_t mNameNeedOffset = 0;
    /// 1 or more shows the own rank.
    int32_t mShowMyRank = 0;
    /// Above 0 also shows it.
    int32_t mShowMyRankLevel = 0;
    /// The group of a board; none for a group.
    Ref<RankMenuTemplate> parent;

    /// Whether today lies in its day window.
    bool IsShow() const;
};

/// A kind of board, from the table "ranktype", with the columns that its list shows.
class REFLECTED RankTypeTemplate final : public Object {
public:
    /// One column of the list.
    struct REFLECTED Field {
        enum class REFLECTED Align : int32_t { Left = 3, Center = 4, Right = 5 };

        std::string title;
        /// The key of the column in the board's data.
        std::string name;
        /// Of the title bar, in percent.
        float wide = 0;
        /// 0 when unset.
        Align align{};
    };

    int32_t id = 0;
    int32_t rankType = 0;
    bool globalServerValid = false;
    std::string Name;
    List<Field> fields;
};

/// What a range of places on a board earns, from the table "Rank_Award".
class REFLECTED RankAward final : public Object {
public:
    /// The award group.
    int32_t mID = -1;
    int32_t mParentID = -1;
    /// The lowest and the highest place, both included.
    std::array<int32_t, 2> mRankRange{};
    std::string mSpriteName;
    List<CommonMaterialData> mAward;
    /// None when the cell does not hold integers alone.
    std::optional<List<int32_t>> titleGDL;
    /// The title that it gives.
    CommonMaterialData titleItemGDPL;
};

/// A board fetched by the scripts, which alone fill and read it.
class REFLECTED RankDataCache final : public Object {
public:
    Ref<LuaTable> jData;
    Ref<LuaTable> jMyRank;
    Ref<LuaTable> jRankList;
    int64_t timeout = 0;
    Ref<RankTypeTemplate> template_;
};

/// The ranking tables: the menu, the kinds of board with their columns, and the awards of places.
class REFLECTED RankSetting final : public Singleton<RankSetting> {
public:
    Dictionary<int32_t, Ref<RankMenuTemplate>> rankMenuDic;
    Dictionary<int32_t, Ref<RankTypeTemplate>> rankTypeDic;
    /// By award group, in the table's order.
    Dictionary<int32_t, List<Ref<RankAward>>> mRankAwardDic;

    NOT_REFLECTED void LoadRankMenu(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadRankType(std::string_view name, ByteView bytes);
    NOT_REFLECTED void LoadRanakAward(std::string_view name, ByteView bytes);

    /// None for an id without a row.
    Ref<RankMenuTemplate> GetMenu(int32_t id) const { return rankMenuDic.GetOr(id); }
    Ref<RankTypeTemplate> GetRankTypeTemplate(int32_t id) const { return rankTypeDic.GetOr(id); }
    /// Throws for an id without a row.
    int32_t GetRankType(int32_t id) const { return rankTypeDic[id]->rankType; }
    /// The first row of the group whose range holds the place; none when no row does.
    Ref<RankAward> GetRankAward(int32_t nId, int32_t rank) const;
};
