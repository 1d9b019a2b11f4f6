/*
 * Lays out requests about the world: moves, casts, revival, dialogs, titles, fights and profiles.
 * A constructor hands the protocol number, and for some records a sub-command, to its base, and
 * `Fields` names the members that form the body. The one list serves both reading and writing, so
 * its order and the members' types are the layout: changing either changes the bytes in both
 * directions.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/PlayerEnums.h"

// Positions are in server units.

/// A run, or with c2s_npcskillrun a move by a skill. A stop has the origin 0, 0.
struct NPC_RUN_COMMAND : DovProtocol {
    // The layout is the same for either type, four 32-bit numbers, so only the type tells a run
    // from a skill's move.
    explicit NPC_RUN_COMMAND(C2SProto type = C2SProto::c2s_npcrun) : DovProtocol(type) {}

    int32_t nOrgX = 0;
    int32_t nOrgY = 0;
    int32_t nMpsX = 0;
    int32_t nMpsY = 0;

private:
    void Fields(Wire& wire) override { wire(nOrgX, nOrgY, nMpsX, nMpsY); }
};

/// A cast at a point, or at the entity `nMpsY`.
struct NPC_SKILL_COMMAND : DovProtocol {
    /// In `nMpsX`.
    static constexpr int32_t kAtEntity = -1;

    NPC_SKILL_COMMAND() : DovProtocol(C2SProto::c2s_npcskill) {}

    int32_t nAntiBotKey = 0;
    // The target's y, or its entity id when `nMpsX` is `kAtEntity`; a reader has to look at
    // `nMpsX` before using it.
    int32_t nMpsY = 0;
    int32_t nSkillID = 0;
    int32_t nMpsX = 0;

private:
    // The y goes before the skill and the x after it. Swapping them would still compile and give
    // 16 bytes, but with the coordinates exchanged.
    void Fields(Wire& wire) override { wire(nAntiBotKey, nMpsY, nSkillID, nMpsX); }
};

/// Asks for an entity's data, or with c2s_requestnpcfeature for its look.
struct NPC_REQUEST_COMMAND : DovProtocol {
    explicit NPC_REQUEST_COMMAND(C2SProto type = C2SProto::c2s_requestnpc) : DovProtocol(type) {}

    uint32_t ID = 0;
    // Zero unless a caller sets them. The two reserved words still have to be carried, as they
    // bring the body from 4 bytes to 12.
    uint32_t Reserved0 = 0;
    uint32_t Reserved1 = 0;

private:
    void Fields(Wire& wire) override { wire(ID, Reserved0, Reserved1); }
};

struct NPC_REVIVE_COMMAND : DovProtocol {
    NPC_REVIVE_COMMAND() : DovProtocol(C2SProto::c2s_playerrevive) {}

    uint8_t reviveType = 0;
    // Travels as 12 single bytes behind the type, so the body has 13 bytes in all.
    std::array<uint8_t, 12> reserved{};

private:
    void Fields(Wire& wire) override { wire(reviveType, reserved); }
};

struct NPC_FLYANIM_COMMAND : DovProtocol {
    NPC_FLYANIM_COMMAND() : DovProtocol(C2SProto::c2s_npcflyanim) {}

    int32_t nOrgX = 0;
    int32_t nOrgY = 0;
    int32_t nFlyPath = 0;
    int32_t nFlyTime = 0;

private:
    void Fields(Wire& wire) override { wire(nOrgX, nOrgY, nFlyPath, nFlyTime); }
};

struct PLAYER_DIALOG_NPC_COMMAND : DovProtocol {
    PLAYER_DIALOG_NPC_COMMAND() : DovProtocol(C2SProto::c2s_dialognpc) {}

    int32_t nNpcId = 0;
    uint32_t Reserved1 = 0;
    uint32_t Reserved2 = 0;

private:
    // The reserved words hold their place here too: the body is 12 bytes, of which the first 4 are
    // the id.
    void Fields(Wire& wire) override { wire(nNpcId, Reserved1, Reserved2); }
};

/// Answers a dialog; the index -1 ends the talk.
struct PLAYER_SELECTUI_COMMAND : DovProtocol {
    PLAYER_SELECTUI_COMMAND() : DovProtocol(C2SProto::c2s_playerselui) {}

    int32_t nSelectIndex = 0;
    int32_t nSelectType = 0;
    int32_t nParam1 = 0;
    int32_t nParam2 = 0;

private:
    void Fields(Wire& wire) override { wire(nSelectIndex, nSelectType, nParam1, nParam2); }
};

struct KOBJ_REQUEST_SYNC : DovProtocol {
    KOBJ_REQUEST_SYNC() : DovProtocol(C2SProto::c2s_requestobj) {}

    int32_t nID = 0;

private:
    void Fields(Wire& wire) override { wire(nID); }
};

struct KPLAYER_LOCKCODE : DovProtocol {
    KPLAYER_LOCKCODE() : DovProtocol(C2SProto::c2s_lockcode) {}

    uint32_t dwLockCode = 0;

private:
    void Fields(Wire& wire) override { wire(dwLockCode); }
};

struct TITLE_CORE_DATA_PROTOCOL : SubVariableLengthDovProtocol {
    // The default command lets a record be made before its command is known.
    explicit TITLE_CORE_DATA_PROTOCOL(KE_TITLE_SUBPROTOCOL command = {})
        : SubVariableLengthDovProtocol(C2SProto::c2s_playertitle_extend, command) {}

    uint8_t byTitleGenre = 0;
    uint8_t byTitleDetailType = 0;
    uint8_t byTitleLevel = 0;
    uint32_t dwTitleParam = 0;
    int64_t tTitleEndTime = 0;
    uint8_t byTitleStatus = 0;
    /// Only read: it shares the last byte with the status.
    uint8_t byAutoActive = 0;

private:
    void Fields(Wire& wire) override {
        wire(byTitleGenre, byTitleDetailType, byTitleLevel, dwTitleParam, tTitleEndTime, byTitleStatus);
        // A writer stops here, because the lines below would strip the upper bits from the
        // caller's own status.
        if (!wire.IsReading()) return;
        // The flag is bit 4 and has to be taken before the mask clears it: a byte of 0x13 gives a
        // flag of 1 and a status of 3. Bits 5 to 7 are dropped.
        byAutoActive = (byTitleStatus >> 4) & 1;
        byTitleStatus &= 0x0F;
    }
};

// Settles the protocol number for its family, so that a derived record gives only its command.
struct PlayerPkCmd : SubVariableLengthDovProtocol {
    explicit PlayerPkCmd(IdByte command = {}) : SubVariableLengthDovProtocol(C2SProto::c2s_playerpk_extend, command) {}
};

struct PK_APPLY_NORMAL_FLAG_COMMAND : PlayerPkCmd {
    static constexpr uint8_t kCommand = 129;

    PK_APPLY_NORMAL_FLAG_COMMAND() : PlayerPkCmd(kCommand) {}

    uint8_t fightModeType = 0;

private:
    void Fields(Wire& wire) override { wire(fightModeType); }
};

struct ProfileHeader : VariableLengthDovProtocol {
    // The type can be replaced, so a record under another protocol number can share this header.
    explicit ProfileHeader(IdByte command = {}, IdByte type = C2SProto::c2s_playerprofile)
        : VariableLengthDovProtocol(type), nSubProtocol(command.value) {}

    uint8_t nSubProtocol = 0;

protected:
    void Head(Wire& wire) override {
        // The base's part goes first, and the sub-protocol byte follows it. As this is done in
        // `Head`, a derived record lists only its own body in `Fields`, and an override of `Head`
        // there would have to call this one.
        VariableLengthDovProtocol::Head(wire);
        wire(nSubProtocol);
    }
};

struct PlayerProfile : ProfileHeader {
    PlayerProfile() : ProfileHeader(KPLAYER_PROFILE_PROTOCOL_C2S::emKPLAYER_PROFILE_PROTOCOL_C2S_REQUIRE) {}

    std::string szName;

private:
    void Fields(Wire& wire) override { wire(FixedText{szName, kNameSize}); }
};
