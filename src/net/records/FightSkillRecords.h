/*
 * Lays out the fight-skill messages: requests to spend or reset points, and the fixed forms of the
 * server's answers. Each derived constructor fixes the command, and the answers also replace the
 * request type with s2c_fightskill_extend. Fields passes the body in argument order for reading
 * and writing alike, so reordering its arguments changes the format while reordering the members
 * does not.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/PlayerEnums.h"

/// Alone, it asks to reset the skill points (C2S_RESETSKILLPOINT) or the potential (C2S_SELECTROUTE).
struct KfightskillDovProtocolBase : WordCommandHeader {
    // Takes the command before the type, the reverse of WordCommandHeader. Both are IdByte here,
    // so a swap would compile unnoticed and send the wrong ids.
    explicit KfightskillDovProtocolBase(IdByte command = {}, IdByte type = C2SProto::c2s_fightskill_extend)
        : WordCommandHeader(type, command) {}
};

// The body is eight bytes, route first. No amount of points travels with it.
struct KfightskillDovAddSkillPoint : KfightskillDovProtocolBase {
    KfightskillDovAddSkillPoint() : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::C2S_ADDSKILLPOINT) {}

    int32_t routeId = 0;
    int32_t skillId = 0;

private:
    void Fields(Wire& wire) override { wire(routeId, skillId); }
};

// ---- Fixed forms of the answers; servers send messages in their place ----

struct KfightskillDovAddskill : KfightskillDovProtocolBase {
    // The second argument replaces the default client-to-server type; without it the record would
    // carry c2s_fightskill_extend.
    KfightskillDovAddskill()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_ADDSKILL, S2CProto::s2c_fightskill_extend) {}

    int32_t nSkillId = 0;
    int32_t nSkillLevel = 0;
    int32_t nSkillExp = 0;
    uint32_t dwNextCastTime = 0;

private:
    void Fields(Wire& wire) override { wire(nSkillId, nSkillLevel, nSkillExp, dwNextCastTime); }
};

struct KfightskillDovDelSkill : KfightskillDovProtocolBase {
    KfightskillDovDelSkill()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_DELSKILL, S2CProto::s2c_fightskill_extend) {}

    int32_t skillId = 0;

private:
    void Fields(Wire& wire) override { wire(skillId); }
};

// Carries the level alone, without the experience and next cast time that KfightskillDovAddskill
// also has.
struct KfightskillDovSetSkillLevel : KfightskillDovProtocolBase {
    KfightskillDovSetSkillLevel()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_SETSKILLLEVEL, S2CProto::s2c_fightskill_extend) {}

    int32_t skillId = 0;
    int32_t skillLevel = 0;

private:
    void Fields(Wire& wire) override { wire(skillId, skillLevel); }
};

struct KfightskillDovSkillPoint : KfightskillDovProtocolBase {
    KfightskillDovSkillPoint()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_SKILLPOINT, S2CProto::s2c_fightskill_extend) {}

    int32_t skillPoint = 0;

private:
    void Fields(Wire& wire) override { wire(skillPoint); }
};

struct KfightskillResult : KfightskillDovProtocolBase {
    KfightskillResult()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_END, S2CProto::s2c_fightskill_extend) {}

    uint8_t byType = 0;
    uint8_t byResult = 0;

private:
    // Two single bytes, so each code lies in 0 to 255.
    void Fields(Wire& wire) override { wire(byType, byResult); }
};

struct KfightskillSetSkillCD : KfightskillDovProtocolBase {
    KfightskillSetSkillCD()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_SYNCSKILLCD, S2CProto::s2c_fightskill_extend) {}

    int32_t nSkillId = 0;
    uint32_t dwDecreaseCD = 0;

private:
    void Fields(Wire& wire) override { wire(nSkillId, dwDecreaseCD); }
};

struct KfightskillDovCreateMissile : KfightskillDovProtocolBase {
    KfightskillDovCreateMissile()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_CREATEMISSILE, S2CProto::s2c_fightskill_extend) {}

    uint32_t dwLauncherId = 0;
    uint32_t dwMissileId = 0;
    int32_t nSkillId = 0;
    int32_t nSkillLevel = 0;
    int32_t nSrcX = 0;
    int32_t nSrcY = 0;
    int32_t nDesX = 0;
    int32_t nDesY = 0;
    int32_t nDir = 0;
    int32_t nWaitTime = 0;

private:
    void Fields(Wire& wire) override {
        // Ten fields of four bytes make a 40-byte body. The first six match
        // KfightskillDovSyncMissile, but here the target point follows, so neither layout can read
        // the other.
        wire(dwLauncherId, dwMissileId, nSkillId, nSkillLevel, nSrcX, nSrcY, nDesX, nDesY, nDir, nWaitTime);
    }
};

struct KfightskillDovSyncMissile : KfightskillDovProtocolBase {
    KfightskillDovSyncMissile()
        : KfightskillDovProtocolBase(KE_FIGHTSKILL_PROTOCOL::S2C_SYNCMISSILE, S2CProto::s2c_fightskill_extend) {}

    uint32_t dwLauncherId = 0;
    uint32_t dwMissileId = 0;
    int32_t nSkillId = 0;
    int32_t nSkillLevel = 0;
    int32_t nSrcX = 0;
    int32_t nSrcY = 0;
    int32_t nDir = 0;
    int32_t nWaitTime = 0;
    int32_t nCurrentLife = 0;
    uint8_t CurrentCamp = 0;
    int32_t nCurrentDeadlyStrike = 0;
    int32_t nPowerAdditionWhenCol = 0;
    int32_t nPowerAdditionMaxLimit = 0;
    int32_t nRangeAdditionWhenCol = 0;
    int32_t nRangeAdditionMaxLimit = 0;
    int32_t nLauncherSrcPX = 0;
    int32_t nLauncherSrcPY = 0;
    uint8_t btPKFlag = 0;
    int32_t nSpeed = 0;
    // Travels through WideFlag instead of as a plain bool, so that wrapper sets its width on the
    // wire.
    bool bCollideVanish = false;
    int32_t nCollideRange = 0;
    int32_t nDamageRange = 0;
    uint32_t dwFollowNpcID = 0;

private:
    void Fields(Wire& wire) override {
        // No target point travels: nDir follows nSrcY directly. The single-byte fields CurrentCamp
        // and btPKFlag sit between four-byte ones with no padding, so later offsets are not
        // aligned: CurrentCamp stands at body offset 36 and nCurrentDeadlyStrike at 37.
        wire(dwLauncherId, dwMissileId, nSkillId, nSkillLevel, nSrcX, nSrcY, nDir, nWaitTime, nCurrentLife, CurrentCamp,
             nCurrentDeadlyStrike, nPowerAdditionWhenCol, nPowerAdditionMaxLimit, nRangeAdditionWhenCol,
             nRangeAdditionMaxLimit, nLauncherSrcPX, nLauncherSrcPY, btPKFlag, nSpeed, WideFlag{bCollideVanish},
             nCollideRange, nDamageRange, dwFollowNpcID);
    }
};
