#pragma once

#include "net/records/TeamRecords.h"

/// Sub-commands of the board where players and teams look for each other.
enum class TeamplatformMsgId : uint8_t {
    eTPM_s2c_begin = 0,
    eTPM_s2c_PlayerJoinResult = 1,
    eTPM_s2c_PlayerQuitResult = 2,
    eTPM_s2c_PlayerSearchResult = 3,
    eTPM_s2c_TeamJoinResult = 4,
    eTPM_s2c_TeamQuitResult = 5,
    eTPM_s2c_TeamSearchResult = 6,
    eTPM_s2c_SendWorld = 7,
    eTPM_s2c_end = 8,
    eTPM_c2s_begin = 9,
    eTPM_c2s_PlayerJoin = 10,
    eTPM_c2s_PlayerQuit = 11,
    eTPM_c2s_PlayerSearch = 12,
    eTPM_c2s_TeamJoin = 13,
    eTPM_c2s_TeamQuit = 14,
    eTPM_c2s_TeamSearch = 15,
    eTPM_c2s_end = 16,
};

/// The board's ids between servers.
enum class TEAM_PLATFORM_PROTOCOL : uint8_t {
    emKTEAMPMPTC_BEGIN = 32,
    emKTEAMPMPTC_Add_Player = 33,
    emKTEAMPMPTC_Del_Player = 34,
    emKTEAMPMPTC_Search_Player = 35,
    emKTEAMPMPTC_Add_Team = 36,
    emKTEAMPMPTC_Del_Team = 37,
    emKTEAMPMPTC_Del_Team_by_TeamId = 38,
    emKTEAMPMPTC_Search_Team = 39,
};

struct REFLECTED TpmDovProtocolHeader : DovVariableLengthProtocol {
    explicit TpmDovProtocolHeader(IdByte command = {}, IdByte type = C2SProto::c2s_team_platform)
        : DovVariableLengthProtocol(type), nSubProtocol(command.value) {}

    uint8_t nSubProtocol = 0;

    size_t GetHeadSize() const override { return 4; }

protected:
    void Head(Wire& wire) override {
        DovVariableLengthProtocol::Head(wire);
        wire(nSubProtocol);
    }
};

/// What to look for; the target -1 is any.
struct tagTPM_Search_Player {
    int32_t nTarget = 0;
    int32_t nLevel = 0;
    int32_t nFaction = 0;
    int32_t nPage = 0;

    void Fields(Wire& wire) { wire(nTarget, nLevel, nFaction, nPage); }
};

using tagTPM_Search_Team = tagTPM_Search_Player;

struct TpmDovC2SPlayerJoin : TpmDovProtocolHeader {
    TpmDovC2SPlayerJoin() : TpmDovProtocolHeader(TeamplatformMsgId::eTPM_c2s_PlayerJoin) {}

    int32_t nTarget = 0;
    std::string szMessage;

private:
    void Fields(Wire& wire) override { wire(nTarget, FixedText{szMessage, kTeamNoteSize}); }
};

struct TpmDovC2SPlayerSearch : TpmDovProtocolHeader {
    TpmDovC2SPlayerSearch() : TpmDovProtocolHeader(TeamplatformMsgId::eTPM_c2s_PlayerSearch) {}

    tagTPM_Search_Player search{};

private:
    void Fields(Wire& wire) override { wire(search); }
};

struct TpmDovC2STeamJoin : TpmDovProtocolHeader {
    TpmDovC2STeamJoin() : TpmDovProtocolHeader(TeamplatformMsgId::eTPM_c2s_TeamJoin) {}

    int32_t nTarget = 0;
    std::string szMessage;
    int32_t nLevel = 0;
    int32_t nFaction = 0;
    bool bSendWorld = false;

private:
    void Fields(Wire& wire) override {
        wire(nTarget, FixedText{szMessage, kTeamNoteSize}, nLevel, nFaction, WideFlag{bSendWorld});
    }
};

struct TpmDovC2STeamSearch : TpmDovProtocolHeader {
    TpmDovC2STeamSearch() : TpmDovProtocolHeader(TeamplatformMsgId::eTPM_c2s_TeamSearch) {}

    tagTPM_Search_Team search{};

private:
    void Fields(Wire& wire) override { wire(search); }
};

// ---- The answers, for which the client has no handler ----

struct tagTPM_PlayerSearch {
    std::string szName;
    uint8_t btTarget = 0;
    uint8_t btLevel = 0;
    uint8_t btFaction = 0;
    uint32_t dwTime = 0;
    std::string szMessage;

    void Fields(Wire& wire) {
        wire(FixedText{szName, kNameSize}, btTarget, btLevel, btFaction, dwTime, FixedText{szMessage, kTeamNoteSize});
    }
};

struct tagTPM_TeamSearch {
    std::string szName;
    uint8_t btMemberCount = 0;
    uint8_t btTarget = 0;
    uint8_t btLevel = 0;
    uint8_t btFaction = 0;
    uint32_t dwTime = 0;
    std::string szMessage;

    void Fields(Wire& wire) {
        wire(FixedText{szName, kNameSize}, btMemberCount, btTarget, btLevel, btFaction, dwTime,
             FixedText{szMessage, kTeamNoteSize});
    }
};

struct NOT_REFLECTED TpmDovResult : TpmDovProtocolHeader {
    int32_t nResult = 0;

private:
    void Fields(Wire& wire) override { wire(nResult); }
};

struct NOT_REFLECTED TpmDovS2CPlayerJoinResult : TpmDovProtocolHeader {
    int32_t nTarget = 0;

private:
    void Fields(Wire& wire) override { wire(nTarget); }
};

struct NOT_REFLECTED TpmDovS2CTeamJoinResult : TpmDovProtocolHeader {
    int32_t nTarget = 0;

private:
    void Fields(Wire& wire) override { wire(nTarget); }
};

struct NOT_REFLECTED TpmDovS2CPlayerSearchResult : TpmDovProtocolHeader {
    uint8_t byCount = 0;
    uint16_t wTotalCount = 0;
    List<tagTPM_PlayerSearch> players;

private:
    void Fields(Wire& wire) override {
        wire.Count(byCount, players);
        wire(wTotalCount);
        wire.Counted(byCount, players);
    }
};

struct NOT_REFLECTED TpmDovS2CTeamSearchResult : TpmDovProtocolHeader {
    uint8_t byCount = 0;
    uint16_t wTotalCount = 0;
    List<tagTPM_TeamSearch> teams;

private:
    void Fields(Wire& wire) override {
        wire.Count(byCount, teams);
        wire(wTotalCount);
        wire.Counted(byCount, teams);
    }
};

struct NOT_REFLECTED TpmDovS2CSendWorldResult : TpmDovProtocolHeader {
    int32_t nTarget = 0;
    int32_t nLevel = 0;
    uint8_t byMessageOffset = 0;
    std::string szNameAndMessage;

private:
    void Fields(Wire& wire) override { wire(nTarget, nLevel, byMessageOffset, CText{szNameAndMessage, 73}); }
};
