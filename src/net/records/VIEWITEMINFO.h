#pragma once

#include <array>
#include <string>

#include "base/Marks.h"
#include "base/Object.h"
#include "net/records/MagicRecords.h"

class PacketDecoder;
class Wire;
namespace Kprotocol {
class KVIEWITEMINFO;
}

/// The flat view of one item that the server sends for viewing, as the mail attachments keep it.
struct REFLECTED VIEWITEMINFO final : Object {
    static constexpr size_t kGenInfoCount = 12;
    static constexpr size_t kRandomMaCount = 6;
    static constexpr size_t kSocketCount = 8;
    static constexpr size_t kExtraSkillCount = 4;
    static constexpr size_t kCustomSize = 32;
    /// Before the custom text.
    static constexpr size_t kFixedSize = 134;
    /// With the custom text in its fixed field, as equipment and mail attachments carry it.
    static constexpr size_t kEquipSize = kFixedSize + kCustomSize;

    uint32_t dwID = 0;
    uint8_t byGenre = 0;
    uint16_t wDetail = 0;
    uint16_t wParticular = 0;
    uint8_t byLevel = 0;
    uint8_t byLucky = 0;
    std::array<int32_t, kGenInfoCount> anGenInfo{};
    uint8_t byVersion = 0;
    uint32_t dwRandomSeed = 0;
    uint16_t wCount = 0;
    std::array<uint8_t, kRandomMaCount> byRandomMa{};
    /// Status, gem particular and gem level of each socket.
    std::array<uint8_t, kSocketCount * 3> arySocket{};
    uint8_t bySeries = 0;
    uint8_t enhance = 0;
    uint8_t bBind = 0;
    uint8_t byTimeoutType = 0;
    int32_t exchangeForbiddenTime = 0;
    uint8_t bySuiteQuality = 0;
    uint32_t dwTimeout = 0;
    int32_t haveSkill = 0;
    std::array<KEXTRA_SKILL, kExtraSkillCount> tabExtraSkill{};
    uint8_t byCustomType = 0;
    std::string abyCustom;

    /// Refuses fewer than `kEquipSize` bytes before reading any; the text ends at its first zero.
    NOT_REFLECTED void DecodeFromEquip(PacketDecoder& pd);
    /// The custom text ends with a zero byte, after at most `kCustomSize` bytes. Fills nothing unless all is there.
    NOT_REFLECTED void Decode(PacketDecoder& pd);
    /// The equipment form.
    NOT_REFLECTED void Fields(Wire& wire);

    /// Throws `CastError` at the first value that does not fit its field; the fields before it keep their values.
    NOT_REFLECTED void ParseItemInfo(const Kprotocol::KVIEWITEMINFO& info);

private:
    void FixedFields(Wire& wire);
};

/// The shorter view, without random attributes, sockets, enhancement, suit quality, skills and custom text.
struct REFLECTED SMALLVIEWITEMINFO final : Object {
    static constexpr size_t kSize = 77;

    uint32_t dwID = 0;
    uint8_t byGenre = 0;
    uint16_t wDetail = 0;
    uint16_t wParticular = 0;
    uint8_t byLevel = 0;
    uint8_t byLucky = 0;
    std::array<int32_t, VIEWITEMINFO::kGenInfoCount> anGenInfo{};
    uint8_t byVersion = 0;
    uint32_t dwRandomSeed = 0;
    uint16_t wCount = 0;
    uint8_t bySeries = 0;
    uint8_t bBind = 0;
    uint8_t byTimeoutType = 0;
    int32_t exchangeForbiddenTime = 0;
    uint32_t dwTimeout = 0;

    NOT_REFLECTED void Decode(PacketDecoder& pd);
    NOT_REFLECTED void Fields(Wire& wire);
};
