#include "net/records/VIEWITEMINFO.h"

#include "base/Numbers.h"
#include "proto/kprotocol.pb.h"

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
