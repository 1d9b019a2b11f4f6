/*
 * Names fixed ids, limits, counts, ranges and markers for "none", all as compile-time constants.
 * Nothing here holds state or changes while the client runs; a new value takes effect only in code
 * that is built again with it. The task values near the end pack two numbers into one, in the
 * layout that `MakeInt` produces.
 */
#pragma once

#include <cstdint>

#include "base/Marks.h"

/// Numbers that the client and the server agree on.
struct REFLECTED GameDefine {
    /// `b` above the low 16 bits of `a`: a task value's id from its number and its group.
    static constexpr int32_t MakeInt(int32_t a, int32_t b) { return b << 16 | (a & 0xFFFF); }

    static constexpr int32_t SKILL_ID_FLY = 2320;
    static constexpr int32_t SKILL_ID_ANGER = 100;
    static constexpr int32_t SKILL_ID_JUMP = 806;
    static constexpr int32_t KD_MAX_FACTION = 6;
    // Fixed at build time and separate from `EditionSettings::ProtocolVersion`, which starts at
    // 10000 and can be set while the client runs. `GATEWAY_PROTOCOL_VERSION` is a third number of
    // its own, so changing one moves neither of the others.
    static constexpr int32_t KPROTOCOL_VERSION = 58;
    static constexpr int32_t GATEWAY_PROTOCOL_VERSION = 3;
    static constexpr int32_t _NAME_LEN = 32;
    static constexpr int32_t __KD_MAX_TITLE_NAME_LENGTH = 128;
    // A tenth has no exact `float`, so a sum of such steps drifts; compare elapsed time with `>=`,
    // not `==`.
    static constexpr float SEND_RUN_INTERVAL = 0.1f;
    static constexpr int32_t DISTANT_SQR_RANGE = 5000000;
    static constexpr int32_t DISTANT_SQR_NEAR = 50000;
    static constexpr int32_t KD_MAGIC_INVALID = 0;
    static constexpr int32_t KD_MAGIC_VALUE_NUM = 3;
    static constexpr int32_t KD_ITEM_INVALID_TYPE = 0;
    static constexpr int32_t KD_ITEM_MAX_STACK_COUNT = 1;
    static constexpr int32_t KD_ITEM_NO_SERIES_LIMIT = -1;
    // The marker for no limit is 0 here but -1 for series, bind and timeout, so compare each field
    // with its own constant instead of testing the sign. Since `KD_ITEM_MIN_LEVEL` is 1, the 0
    // cannot be mistaken for a level from that minimum up.
    static constexpr int32_t KD_ITEM_NO_LEVEL_LIMIT = 0;
    static constexpr int32_t KD_ITEM_NO_BIND_LIMIT = -1;
    static constexpr int32_t KD_ITEM_NO_TIMEOUT_LIMIT = -1;
    static constexpr int32_t KD_ITEM_INVALID_SUITEID = 0;
    static constexpr int32_t KD_ITEM_MIN_LEVEL = 1;
    static constexpr int32_t KD_ITEM_MAX_EQUIP_LEVEL = 200;
    static constexpr int32_t KD_ITEM_MAX_EQUIP_ENHANCE = 30;
    static constexpr int32_t KD_ITEM_MAX_EQUIP_MUTATION = 2;
    static constexpr int32_t KD_ITEM_MAX_EQUIP_ENHANCE_RES = 8;
    static constexpr int32_t KD_ITEM_ABRADE_SECOND = 5;
    static constexpr int32_t KD_ITEM_ABRADE_PRE_TIME = 2;
    static constexpr int32_t KD_ITEM_MAX_RANDATTRIB_LEVEL = 300;
    static constexpr int32_t MAXMUTATUIONNUM = 2;
    // The same 8 stands in `KD_ITEM_MAX_EQUIP_ENHANCE_RES` and `KD_ITEM_COUNT_ENHANCE`, each as
    // its own literal; a change to one does not reach the others.
    static constexpr int32_t MAXENHANCENUM = 8;
    static constexpr int32_t MAXRECORVECURRENCYNUM = 2;
    static constexpr int32_t KD_ITEM_COUNT_GENINFO = 12;
    static constexpr int32_t KD_ITEM_COUNT_BASE = 5;
    static constexpr int32_t KD_ITEM_COUNT_COLOR = 5;
    static constexpr int32_t KD_ITEM_COUNT_REQ = 6;
    static constexpr int32_t KD_ITEM_COUNT_RANDOM = 6;
    static constexpr int32_t KD_ITEM_COUNT_ENHANCE = 8;
    static constexpr int32_t KD_ITEM_COUNT_RIDE = 1;
    static constexpr int32_t KD_ITEM_COUNT_SUITE = 4;
    static constexpr int32_t KD_ITEM_COUNT_EXTPARAM = 20;
    static constexpr int32_t KD_ITEM_COUNT_SOCKET = 8;
    static constexpr int32_t KD_MAX_MP_MEMBER = 8;
    // 65535 is the largest value of an unsigned 16-bit number, and the next constant is one below
    // it. A signed 16-bit variable can hold neither. `MAX_NPCSTYLE` and `MAX_NPCAISTYLE` have the
    // same value, so the number alone does not tell which is meant.
    static constexpr int32_t PLAYER_MALE_NPCTEMPLATEID = 65535;
    static constexpr int32_t PLAYER_FEMALE_NPCTEMPLATEID = 65534;
    static constexpr int32_t MAX_NPCSTYLE = 65535;
    static constexpr int32_t MAX_NPCAISTYLE = 65535;
    static constexpr int32_t KD_FACTION_NONE = 0;
    static constexpr int32_t KD_FACTION_MAX_ROUTE = 3;
    static constexpr int32_t KD_FACTION_ROUTE_MAX_SKILL = 20;
    static constexpr int32_t KD_FACTION_ROUTE_NONE = 0;
    static constexpr int32_t KD_MAX_ANGER = 3000;
    static constexpr int32_t AUCTION_SHOW_TIME = 600;
    // Two more than `PLAYER_VIEW_RANGE`, 48 against 46, but not derived from it: raising the other
    // leaves this one where it is.
    static constexpr float CORRECT_SYNC_RANGE = 48.0f;
    static constexpr float PLAYER_VIEW_RANGE = 46.0f;
    static constexpr float MAX_SYNC_TIMES_NPC = 6.0f;

    // Task values: the group above the number.
    static constexpr int32_t TASKVALUE_RIDEBATTLESTATUS = 2040;
    // `<<` binds tighter than `|`, so this is 2014 * 65536 + 1 = 131989505, the same as
    // `MakeInt(1, 2014)`. The number must stay within 16 bits, or it would run into the group.
    static constexpr int32_t KD_TSK_ANGERVALUE = 2014 << 16 | 1;
    static constexpr int32_t TASKVALUE_BINDCOIN = 2025 << 16 | 1;
    static constexpr int32_t TASKVALUE_MACHINECOIN = 2025 << 16 | 2;
    static constexpr int32_t TASKVALUE_BINDMONEY = 2025 << 16 | 3;
    static constexpr int32_t TASKVALUE_MONEY = 2025 << 16 | 4;
    static constexpr int32_t TASKVALUE_CHARMVALUE = 2025 << 16 | 5;
    static constexpr int32_t TASKVALUE_CHARMLEVEL = 2025 << 16 | 6;
    static constexpr int32_t TASKVALUE_ZHENGQI = 2025 << 16 | 7;
    static constexpr int32_t TASKVALUE_WUXUN = 2025 << 16 | 8;
    static constexpr int32_t TASKVALUE_FAMILYDONATE = 2025 << 16 | 9;
    static constexpr int32_t TASKVALUE_JIANGHUN = 2025 << 16 | 10;
    // The numbers of this group skip 11, so they cannot be worked out by counting lines.
    static constexpr int32_t TASKVALUE_CULIAN = 2025 << 16 | 12;
    static constexpr int32_t TASKVALUE_JIANGXIN = 2025 << 16 | 13;
    static constexpr int32_t TASKVALUE_ZHUANPAN = 2025 << 16 | 14;
    static constexpr int32_t TASKVALUE_FAMILYBATTLEPOINT = 2025 << 16 | 15;
    static constexpr int32_t TASKVALUE_MINGWANG = 2025 << 16 | 16;
    static constexpr int32_t TASKVALUE_JINGJIDIAN = 2025 << 16 | 17;
    static constexpr int32_t TASKVALUE_RONGYU = 2025 << 16 | 18;
    static constexpr int32_t TASKVALUE_SHIZHUANG = 2025 << 16 | 19;
    static constexpr int32_t TASKVALUE_JINENG = 2025 << 16 | 20;
    static constexpr int32_t TASKVALUE_FOOD = 2025 << 16 | 21;
    static constexpr int32_t TASKVALUE_WOOD = 2025 << 16 | 22;
    static constexpr int32_t TASKVALUE_LUCK = 2025 << 16 | 23;
    static constexpr int32_t TASKVALUE_TITLE = 2025 << 16 | 24;
    // Another group, so the number 10 does not clash with `TASKVALUE_JIANGHUN`: the ids are
    // 136511498 and 132710410.
    static constexpr int32_t TASKVALUE_VIPTIME = 2083 << 16 | 10;
    static constexpr int32_t TASKVALUE_VIPTIMELIMITLEVEL = 2083 << 16 | 11;
    static constexpr int32_t TASKVALUE_OFFLINETIME = 2083 << 16 | 21;
    static constexpr int32_t TASKVALUE_OFFLINE = 2083 << 16 | 22;
    // Group 4423 still fits a positive `int32_t`, as any group up to 32767 does: the id is
    // 289865729.
    static constexpr int32_t TASKVALUE_TOTALRECHARGE = 4423 << 16 | 1;
    static constexpr int32_t TASKVALUE_DAYSRECHARGE = 4423 << 16 | 2;
};
