/*
 * Numbers the genres, equipment kinds, rooms and colours of items, and describes where an item
 * lies. An ItemPos names one cell by its room, column and row, and ItemDefine holds the sizes that
 * such columns and rows are measured against. ItemPos itself does not compare x and y with those
 * sizes. Most enumerators take their number from the one before, so a new one put in the middle
 * shifts those that follow it.
 */
#pragma once

#include <cstdint>

#include "base/Marks.h"

/// The first six are equipment.
enum class REFLECTED ITEM_GENRE : int32_t {
    item_equip_general = 1,
    item_equip_purple,
    item_equip_gold,
    item_equip_green,
    item_equip_wrap,
    item_equip_half_purple,
    // The numbering jumps from 6 to 17 here and runs on to 26 for item_Gem, so the numbers 7 to 16
    // have no name in this enum.
    item_medicine = 17,
    item_script,
    item_skill,
    item_quest,
    item_extbag,
    item_stuff,
    item_plan,
    item_Collection,
    item_Rune,
    item_Gem,
};

/// The kinds of equipment.
enum class REFLECTED ITEM_EQUIP_DETAILTYPE : int32_t {
    equip_meleeweapon = 1,
    equip_rangeweapon,
    equip_armor,
    equip_ring,
    equip_necklace,
    equip_amulet,
    equip_boots,
    equip_belt,
    equip_helm,
    equip_cuff,
    equip_pendant,
    equip_horse,
    equip_mask,
    equip_book,
    equip_zhen,
    equip_signet,
    equip_mantle,
    equip_chop,
    equip_token,
    equip_wrap_helm,
    equip_wrap_coat,
    equip_wrap_bottoms,
    equip_wrap_belt,
    equip_wrap_boots,
    equip_wrap_back,
    equip_wrap_mask,
    equip_wrap_face,
    equip_wrap_headdress,
    // One past the last kind, so 29. The kinds start at 1, which makes 28 of them, and an array
    // indexed directly by kind needs 29 slots.
    equip_detailnum,
};

/// The cells of the equipment room.
enum class REFLECTED KE_EQUIP_POSITION : int32_t {
    // These numbers do not follow ITEM_EQUIP_DETAILTYPE: equip_belt is 8 while BELT is 2. Going
    // from a kind to a cell takes a mapping, not a cast.
    HEAD = 0,
    BODY,
    BELT,
    WEAPON,
    FOOT,
    CUFF,
    AMULET,
    RING,
    NECKLACE,
    PENDANT,
    HORSE,
    MASK,
    BOOK,
    ZHEN,
    SIGNET,
    MANTLE,
    CHOP,
    TOKEN,
    RANGEWEAPON,
    // The number of cells, 19, which equals ItemDefine::ROOM_EQUIP_WIDTH. A new position goes
    // before NUM and needs that width raised with it.
    NUM,
};

/// The grids in which items lie.
enum class REFLECTED ITEM_ROOM : int32_t {
    // Being -1, it must be ruled out before a room serves as an array index.
    NONE = -1,
    EQUIP,
    EQUIPEX,
    MAINBAG,
    REPOSITORY,
    EXTBAGBAR,
    EXTBAG1,
    EXTBAG2,
    EXTBAG3,
    EXTREP1,
    EXTREP2,
    EXTREP3,
    EXTREP4,
    EXTREP5,
    MAIL,
    TRADE,
    TRADECLIENT,
    GIFT,
    ENHANCE_EQUIP,
    ENHANCE_ITEM,
    BREAKUP,
    RECYCLE,
    AUCTION,
    COMPOSE_EX,
    PARTNER_FEED,
    TOTALEXBAG,
    COLORATION,
    COMPOSE_STUFF,
    CLOSE_CHEST1,
    CLOSE_CHEST2,
    CLOSE_CHEST3,
    CLOSE_CHEST4,
    CLOSE_CHEST5,
    CONVERT_EQUIP,
    WRAP_DEFERRAL,
    QLY_EXCHANGE,
    INHERIT_EXTENT,
    ZHENFA,
    // The rooms run from EQUIP at 0 to ZHENFA at 36, so this is their count, 37. NONE is not part
    // of it.
    NUM,
};

/// The colour of an item's name and frame.
enum class REFLECTED PropQuality : int32_t {
    Normal = 0,
    Green,
    Blue,
    Purple,
    Orange,
    Orange2,
    Orange3,
    Red1,
    Red2,
    Red3,
    Gold1,
    Gold2,
    Gold3,
    // The numbering leaps from 12 to 253, and the last three take the top values of a byte, 253 to
    // 255. A table indexed by colour has to treat them apart.
    black = 253,
    Locked,
    Null,
};

/// The colour of a round frame.
enum class REFLECTED RoundBoxQuality : int32_t {
    Normal = 0,
    Green,
    Blue,
    Purple,
    Orange,
    // This is 5, but 5 in PropQuality is Orange2. The two enums agree only from 0 to 4, so a cast
    // between them holds only up to Orange.
    Red,
};

/// A cell of a room.
struct REFLECTED ItemPos {
    // A default position is the first cell of the equipment room, not a null one: IsNull gives
    // false for it. To say "nowhere", set the room to NONE.
    ITEM_ROOM room = ITEM_ROOM::EQUIP;
    int32_t x = 0;  // column
    int32_t y = 0;  // row

    ItemPos() = default;
    ItemPos(ITEM_ROOM room, int32_t x, int32_t y) : room(room), x(x), y(y) {}
    // The number is cast as it stands: 2 becomes MAINBAG, -1 becomes NONE, and one without a name
    // is kept.
    ItemPos(int32_t room, int32_t x, int32_t y) : ItemPos(static_cast<ITEM_ROOM>(room), x, y) {}

    // Only the room decides. Two positions in NONE with different columns are both null, yet
    // operator== tells them apart.
    bool IsNull() const { return room == ITEM_ROOM::NONE; }
    bool operator==(const ItemPos&) const = default;
};

/// The sizes of the rooms, in columns and rows.
struct REFLECTED ItemDefine {
    static constexpr int32_t ROOM_EQUIP_WIDTH = 19;
    static constexpr int32_t ROOM_EQUIP_HEIGHT = 1;
    static constexpr int32_t ROOM_EQUIPEX_WIDTH = 11;
    static constexpr int32_t ROOM_EQUIPEX_HEIGHT = 1;
    static constexpr int32_t ROOM_MAINBAG_WIDTH = 5;
    static constexpr int32_t ROOM_MAINBAG_HEIGHT = 24;
    // The sum of the two shares below, 5 rows by item and 5 by VIP, so the three change together.
    static constexpr int32_t ROOM_MAINBAG_HEIGHT_EXT = 10;
    static constexpr int32_t ROOM_MAINBAG_HEIGHT_EXT_BY_ITEM = 5;
    static constexpr int32_t ROOM_MAINBAG_HEIGHT_EXT_BY_VIP = 5;
    static constexpr int32_t ROOM_REPOSITORY_WIDTH = 5;
    static constexpr int32_t ROOM_REPOSITORY_HEIGHT = 1;
    // Made up the same way: 17 by item and 0 by VIP.
    static constexpr int32_t ROOM_REPOSITORY_HEIGHT_EXT = 17;
    static constexpr int32_t ROOM_REPOSITORY_HEIGHT_EXT_BY_ITEM = 17;
    static constexpr int32_t ROOM_REPOSITORY_HEIGHT_EXT_BY_VIP = 0;
    static constexpr int32_t ROOM_REPOSITORY_MAX_ROW = 12;
    static constexpr int32_t ROOM_CLOTHESCHEST_WIDTH = 5;
    static constexpr int32_t ROOM_CLOTHESCHEST_HEIGHT = 6;
    static constexpr int32_t ROOM_CLOTHSECHEST_MAX_COUNT = 200;
    static constexpr int32_t ROOM_MAIL_WIDTH = 1;
    static constexpr int32_t ROOM_MAIL_HEIGHT = 1;
    static constexpr int32_t ROOM_TRADE_WIDTH = 3;
    static constexpr int32_t ROOM_TRADE_HEIGHT = 5;
    static constexpr int32_t ROOM_GIFT_WIDTH = 6;
    static constexpr int32_t ROOM_GIFT_HEIGHT = 4;
    static constexpr int32_t ROOM_ENHANCE_EQUIP_WIDTH = 1;
    static constexpr int32_t ROOM_ENHANCE_EQUIP_HEIGHT = 1;
    static constexpr int32_t ROOM_ENHANCE_ITEM_WIDTH = 4;
    static constexpr int32_t ROOM_ENHANCE_ITEM_HEIGHT = 4;
    static constexpr int32_t ROOM_BREAKUP_WIDTH = 1;
    static constexpr int32_t ROOM_BREAKUP_HEIGHT = 1;
    static constexpr int32_t ROOM_RECYCLE_WIDTH = 5;
    static constexpr int32_t ROOM_RECYCLE_HEIGHT = 4;
    static constexpr int32_t ROOM_AUCTION_WIDTH = 1;
    static constexpr int32_t ROOM_AUCTION_HEIGHT = 1;
    static constexpr int32_t ROOM_COMPOSE_WIDTH = 1;
    static constexpr int32_t ROOM_COMPOSE_HEIGHT = 4;
    static constexpr int32_t ROOM_PARTNER_FEED_WIDTH = 8;
    static constexpr int32_t ROOM_PARTNER_FEED_HEIGHT = 1;
    static constexpr int32_t ROOM_STALL_WIDTH = 6;
    static constexpr int32_t ROOM_STALL_HEIGHT = 6;
    static constexpr int32_t ROOM_TOTALEXBAG_WIDTH = 10;
    static constexpr int32_t ROOM_TOTALEXBAG_HEIGHT = 6;
    static constexpr int32_t ROOM_COLORAIOTN_WIDTH = 1;
    static constexpr int32_t ROOM_COLORAIOTN_HEIGHT = 1;
    static constexpr int32_t ROOM_COMPOSE_CARD_WIDTH = 4;
    static constexpr int32_t ROOM_COMPOSE_CARD_HEIGHT = 1;
    static constexpr int32_t ROOM_COMPOSE_RESULT_WIDTH = 1;
    static constexpr int32_t ROOM_COMPOSE_RESULT_HEIGHT = 1;
    static constexpr int32_t ROOM_CONVERT_EQUIP_WIDTH = 1;
    static constexpr int32_t ROOM_CONVERT_EQUIP_HEIGHT = 1;
    static constexpr int32_t ROOM_WRAP_DEFERRAL_WIDTH = 4;
    static constexpr int32_t ROOM_WRAP_DEFERRAL_HEIGHT = 2;
    static constexpr int32_t ROOM_QLY_EXCHANGE_WIDTH = 1;
    static constexpr int32_t ROOM_QLY_EXCHANGE_HEIGHT = 1;
    static constexpr int32_t ROOM_INHERIT_EXTENT_WIDTH = 1;
    static constexpr int32_t ROOM_INHERIT_EXTENT_HEIGHT = 1;
    static constexpr int32_t ROOM_ZHENFA_WIDTH = 1;
    static constexpr int32_t ROOM_ZHENFA_HEIGHT = 1;
};
