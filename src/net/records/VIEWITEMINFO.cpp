#include "net/records/VIEWITEMINFO.h"

#include "base/Numbers.h"
#include "net/records/Wire.h"
#include "proto/kprotocol.pb.h"

void VIEWITEMINFO::FixedFields(Wire& wire) {
    wire(dwID, byGenre, wDetail, wParticular, byLevel, byLucky, anGenInfo, byVersion, dwRandomSeed, wCount, byRandomMa,
         arySocket, bySeries, enhance, bBind, byTimeoutType, exchangeForbiddenTime, bySuiteQuality, dwTimeout,
         haveSkill, tabExtraSkill, byCustomType);
}

void VIEWITEMINFO::Fields(Wire& wire) {
    FixedFields(wire);
    wire(FixedText{abyCustom, kCustomSize});
}

void VIEWITEMINFO::DecodeFromEquip(PacketDecoder& pd) {
    if (pd.Remaining() < kEquipSize)
        throw ArgumentError(Format("An item view needs {0} bytes, and {1} are left", kEquipSize, pd.Remaining()));
    Wire wire(pd);
    Fields(wire);
}

void VIEWITEMINFO::Decode(PacketDecoder& pd) {
    VIEWITEMINFO read;
    Wire wire(pd);
    read.FixedFields(wire);
    wire(CText{read.abyCustom, kCustomSize});
    *this = std::move(read);
}

void SMALLVIEWITEMINFO::Fields(Wire& wire) {
    wire(dwID, byGenre, wDetail, wParticular, byLevel, byLucky, anGenInfo, byVersion, dwRandomSeed, wCount, bySeries,
         bBind, byTimeoutType, exchangeForbiddenTime, dwTimeout);
}

void SMALLVIEWITEMINFO::Decode(PacketDecoder& pd) {
    if (pd.Remaining() < kSize)
        throw ArgumentError(Format("A short item view needs {0} bytes, and {1} are left", kSize, pd.Remaining()));
    Wire wire(pd);
    Fields(wire);
}

void VIEWITEMINFO::ParseItemInfo(const Kprotocol::KVIEWITEMINFO& info) {
    dwID = info.id();
    byGenre = CheckedCast<uint8_t>(info.genre());
    wDetail = CheckedCast<uint16_t>(info.detail());
    wParticular = CheckedCast<uint16_t>(info.particular());
    byLevel = CheckedCast<uint8_t>(info.level());
    byLucky = CheckedCast<uint8_t>(info.lucky());
    for (size_t n = 0; n < kGenInfoCount && n < static_cast<size_t>(info.gen_info_size()); ++n)
        anGenInfo[n] = info.gen_info(static_cast<int>(n));
    byVersion = CheckedCast<uint8_t>(info.version());
    dwRandomSeed = info.rand_seed();
    wCount = static_cast<uint16_t>(info.count());
    for (size_t n = 0; n < kRandomMaCount && n < static_cast<size_t>(info.randomma_size()); ++n)
        byRandomMa[n] = CheckedCast<uint8_t>(info.randomma(static_cast<int>(n)));
    for (size_t n = 0; n < kSocketCount && n < static_cast<size_t>(info.socket_size()); ++n) {
        const auto& socket = info.socket(static_cast<int>(n));
        arySocket[3 * n] = CheckedCast<uint8_t>(socket.status());
        arySocket[3 * n + 1] = CheckedCast<uint8_t>(socket.particular());
        arySocket[3 * n + 2] = CheckedCast<uint8_t>(socket.level());
    }
    bySeries = CheckedCast<uint8_t>(info.series());
    enhance = CheckedCast<uint8_t>(info.enhance());
    bBind = CheckedCast<uint8_t>(info.bind());
    byTimeoutType = CheckedCast<uint8_t>(info.time_out_type());
    exchangeForbiddenTime = info.exchange_forbidden_time();
    bySuiteQuality = CheckedCast<uint8_t>(info.suite_quality());
    dwTimeout = info.time_out();
    haveSkill = info.equipskill_size();
    for (size_t n = 0; n < kExtraSkillCount && n < static_cast<size_t>(info.equipskill_size()); ++n) {
        const auto& skill = info.equipskill(static_cast<int>(n));
        tabExtraSkill[n] = {skill.skill_id(), CheckedCast<uint8_t>(skill.skill_level())};
    }
    byCustomType = CheckedCast<uint8_t>(info.custom_type());
}
