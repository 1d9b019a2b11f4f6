/*
 * Builds, while compiling, the table that GetSize reads for each record a game server sends. The
 * known lengths go in first, then the runs of ids whose records state their own size; what neither
 * list names stays 0, which GetSize reports as nothing. Because the table is indexed by the id
 * itself, a look-up is a single array read.
 */
#include "net/GameServerProtocolSize.h"

#include <array>
#include <utility>

#include "base/Numbers.h"

namespace {

using enum S2CProto;

// A length takes in the id, so a record listed with 1 is the id alone, with no body.
constexpr std::pair<S2CProto, int16_t> kFixedSizes[] = {
    {s2c_chataddfriend, 41},
    {s2c_chataddfriendfail, 5},
    {s2c_chatloginfriendnoname, 9},
    {s2c_chatonefrienddata, 41},
    {s2c_chatfriendonline, 9},
    {s2c_chatfriendoffline, 5},
    {s2c_syncrolelist, 256},
    {s2c_playerfactiondata, 3},
    {s2c_playerseries, 2},
    {s2c_npcsit, 13},
    {s2c_opensalebox, 13},
    {s2c_openrepository, 1},
    {s2c_switchitem_end, 1},
    {s2c_pksyncnormalflag, 5},
    {s2c_npcsleepmode, 6},
    {s2c_viewequip, 4321},
    {s2c_ladderresult, 376},
    {s2c_give, 30},
    {s2c_updatebook, 6},
    {s2c_syncplayerdisabledflag, 5},
    {s2c_prepare_itemrepair, 5},
    {s2c_playerlogindelayend, 1},
    {s2c_autoattacknpc, 26},
    {s2c_bot_clientcheck, 13},
    {s2c_offline_kickout_ask, 41},
    {s2c_daytime_res, 25},
    {s2c_sendtaskorder, 65},
    {s2c_tiredwarning_time, 12},
    {s2c_synclock, 9},
    {s2c_gamecenter_loginok, 1},
    {s2c_stoplogout, 1},
    {s2c_gamestate, 5},
    {s2c_waititemstate, 2},
    {s2c_accountlock, 12},
    {s2c_replyreuniondata, 10},
    {s2c_protectedstate, 6},
    {s2c_synplayer_prestige, 5},
    {s2c_rangedamageflag, 6},
    {s2c_virtualrelation, 10},
    {s2c_view_npc_skill_level, 403},
    {s2c_syncofficiallevel, 5},
};

/// First and last id of each run.
constexpr std::pair<int32_t, int32_t> kVariableIds[] = {
    {33, 33},   {35, 38},   {65, 110},  {112, 112}, {115, 115}, {118, 118}, {121, 123}, {125, 129},
    {131, 131}, {134, 136}, {138, 138}, {139, 139}, {141, 141}, {143, 143}, {145, 147}, {151, 155},
    {157, 157}, {159, 161}, {164, 166}, {170, 172}, {174, 174}, {175, 175}, {178, 178}, {179, 179},
    {184, 186}, {191, 195}, {197, 204}, {206, 211}, {213, 216}, {218, 218}, {220, 222}, {224, 224},
    {226, 226}, {230, 230}, {232, 232}, {233, 233}, {238, 251}};

}  // namespace

// With constinit the table is ready before dynamic initialisers run, and an id past 255 in the
// runs stops the build.
constinit const std::array<int16_t, UINT8_MAX + 1> GameServerProtocolSize::sSizes = [] {
    std::array<int16_t, UINT8_MAX + 1> sizes{};
    // A size must fit int16_t and may not be 0, which means an unknown id.
    for (const auto& [id, size] : kFixedSizes) sizes[Underlying(id)] = size;
    // Both ends count: {35, 38} marks 35, 36, 37 and 38. An id in both lists would end as
    // kVariable, since this loop writes last.
    for (const auto& [first, last] : kVariableIds)
        for (int32_t id = first; id <= last; ++id) sizes[id] = GameServerProtocolSize::kVariable;
    return sizes;
}();
