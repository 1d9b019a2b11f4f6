/*
 * Fixes the numbers for item sources, item states, rune and suit groups, equipment development
 * modes, time limits, wardrobe parts and recipe messages. The enums are scoped, so they do not
 * turn into integers by themselves, and code that reads or writes a raw number has to cast. Every
 * enumerator spells out its value, so adding or moving one leaves the numbers of the others alone.
 */
#pragma once

#include <cstdint>

/// How an item came to the player.
enum class KE_ADD_ITEM_WAY : uint8_t {
    emKADDITEM_NONE = 0,
    emKADDITEM_LOAD = 1,
    emKADDITEM_BUY = 2,
    emKADDITEM_IBSHOP = 3,
    emKADDITEM_IBCOIN = 4,
    emKADDITEM_MAIL = 5,
    emKADDITEM_TRADE = 6,
    emKADDITEM_PICK = 7,
    emKADDITEM_RECYCLE = 8,
    emKADDITEM_TO_RECYCLE = 9,
    emKADDITEM_STALL_SELL = 10,
    emKADDITEM_STALL_RETURN = 11,
    emKADDITEM_STALL_STACK = 12,
    emKADDITEM_STALL_BUY = 13,
    emKADDITEM_TEAMSHARE = 14,
    emKADDITEM_TEAMRAMDOM = 15,
    emKADDITEM_NPCDROP = 16,
    emKADDITEM_REGEN = 17,
    emKADDITEM_SPLIT = 18,
    emKADDITEM_MANTLE = 19,
    emKADDITEM_BORN = 20,
    emKADDITEM_AUCRECYCLE = 21,
    // The numbering jumps from 21 to 100 here. The underlying uint8_t ends at 255, so a larger
    // value would not compile.
    emKADDITEM_BYSCRIPT = 100,
};

/// Which state an ITEM_STATE_SYNC sets.
enum class ITEM_STATE : int32_t {
    IS_NONE = 0,
    IS_MUTATION = 1,
    IS_RECYCLEPOS = 2,
    IS_SUITEQUALITY = 3,
};

/// Rune level of a suit piece.
enum class eRuneLevel : int32_t {
    None = 0,
    General = 1,
    Advance = 2,
    // One past the last level: the levels are 0 to 2, so this is 3 and can bound a loop or size an
    // array.
    Count = 3,
};

/// The suit group of a kind of equipment.
enum class eEquipGroupType : int32_t {
    None = 0,
    Defense = 1,
    Attack = 2,
    Count = 3,
};

/// Kinds of equipment development.
enum class ENHANCE_MODE : uint8_t {
    emENHANCE_MODE_NONE = 0,
    emENHANCE_MODE_ENHANCE = 1,
    emENHANCE_MODE_PEEL = 2,
    emENHANCE_MODE_COMPOSE = 3,
    emENHANCE_MODE_UPGRADE = 4,
    emENHANCE_MODE_REFINE = 5,
    emENHANCE_MODE_MUTATION = 6,
    emENHANCE_MODE_CHANGE = 7,
    emENHANCE_MODE_STARCARD = 8,
    emENHANCE_MODE_MATERIAL = 9,
    emENHANCE_MODE_RUNE = 10,
    emENHANCE_MODE_INHERIT = 11,
    emENHANCE_MODE_DEBIND = 12,
    emENHANCE_MODE_TG2BL = 13,
    emENHANCE_MODE_WARDROBE = 14,
    emENHANCE_MODE_FIGHTSOUL = 15,
    emENHANCE_MODE_RECASTE = 16,
    emENHANCE_MODE_DECOMPOSE = 17,
    emENHANCE_MODE_SUCCINCT = 18,
    emENHANCE_MODE_MOUNTING = 19,
    emENHANCE_MODE_SUITE = 20,
    emENHANCE_MODE_RIDE = 21,
    emENHANCE_MODE_RIDESUCCINCT = 22,
    emENHANCE_MODE_RIDESUCCINCT_SAVE = 23,
    emENHANCE_MODE_RIDESOUL_WEAR = 24,
    emENHANCE_MODE_RIDESOUL_ACTIVE = 25,
    emENHANCE_MODE_RIDESOUL_UPLEVE = 26,
    emENHANCE_MODE_MAKEFAMOUS = 27,
    emENHANCE_MODE_MAKEFAMOUS_SAVE = 28,
    // The modes run from 0 to 28 without a gap, which makes this 29. A mode added at the end takes
    // this number and pushes it up by one.
    emENHANCE_MODE_NUM = 29,
};

/// How a time limit is counted.
enum class ITEM_TIMEOUTTYPE : int32_t {
    emKITEM_TIMEOUTTYPE_ABSOLUTE = 0,
    emKITEM_TIMEOUTTYPE_RELATIVE = 1,
    emKITEM_TIMEOUTTYPE_COUNT = 2,
};

using KE_ITEM_TIMEOUTTYPE = ITEM_TIMEOUTTYPE;

/// Parts of the wardrobe.
enum class KE_WardrobeType : int32_t {
    // Zero is a real part here, not an empty value as in ENHANCE_MODE, so a zeroed field reads as
    // clothes.
    emWARDROBE_CLOTHES = 0,
    emWARDROBE_HAIR = 1,
    emWARDROBE_HORSE = 2,
    emWARDROBE_WEAPON = 3,
    emWARDROBE_BACK = 4,
    emWARDROBE_MASK = 5,
    emWARDROBE_HEAD = 6,
    emWARDROBE_BOAT = 7,
    emWARDROBE_TYPE_COUNT = 8,
};

/// State of a look in the wardrobe.
enum class WardrobeStatusType : int32_t {
    emWARDROBE_STATUS_UNACTIVE = 0,
    emWARDROBE_STATUS_ACTIVE = 1,
    emWARDROBE_STATUS_EXPIRED = 2,
};

/// Second sub-id of emPLAYER_S2C_WARDROBE.
enum class WARDROBE_SYNC_TYPE : uint8_t {
    emWARDROBE_SYNC_ITEM_DATA = 0,
    emWARDROBE_SYNC_ACTIVATION = 1,
    emWARDROBE_SYNC_EQUIP = 2,
    emWARDROBE_SYNC_UNEQUIP = 3,
    emWARDROBE_SYNC_COLORATION = 4,
    emWARDROBE_SYNC_TIMEOUT = 5,
    emWARDROBE_SYNC_EXPIRED = 6,
    emWARDROBE_SYNC_OLDLEVEL = 7,
    emWARDROBE_SYNC_LEVEL = 8,
    emWARDROBE_SYNC_UNACTIVATION = 9,
    emWARDROBE_SYNC_HIDE = 10,
};

/// Sub-ids of s2c_lifeskill_extend.
enum class RecipeProtocol : uint8_t {
    // Zero is a real sub-id too. A byte above 6 can still be cast to this type, so a switch over
    // it has to allow for values without a name.
    emRecipe_S2C_ADDSKILL = 0,
    emRecipe_S2C_DELSKILL = 1,
    emRecipe_S2C_SETSKILLLEVEL = 2,
    emRecipe_S2C_SETSKILLEXP = 3,
    emRecipe_S2C_ADDRECIPE = 4,
    emRecipe_S2C_DELRECIPE = 5,
    emRecipe_S2C_PRODUCTRESULT = 6,
};
