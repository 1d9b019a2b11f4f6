#pragma once

#include "net/records/TeamRecords.h"

// Fixed forms of the team notices; servers send messages in their place.

struct NOT_REFLECTED S2C_TEAM_INFO : SteamDovProtocolHead {
    int32_t nCaptain = 0;
    std::array<int32_t, 5> nMember{};
    uint32_t dwTeamServerID = 0;

private:
    void Fields(Wire& wire) override { wire(nCaptain, nMember, dwTeamServerID); }
};

struct NOT_REFLECTED S2C_SELF_SEARCH_INFO : SteamDovProtocolHead {
    uint8_t btSearchType = 0;
    std::string szMsg;

private:
    void Fields(Wire& wire) override { wire(btSearchType, CText{szMsg, kTeamNoteSize}); }
};

struct NOT_REFLECTED S2C_TEAM_APPLY_INFO_FALSE : SteamDovProtocolHead {
    uint8_t btParam = 0;

private:
    void Fields(Wire& wire) override { wire(btParam); }
};

struct NOT_REFLECTED S2C_TEAM_CREATE_TEAM_SUCCESS : SteamDovProtocolHead {
    uint32_t dwTeamServerID = 0;

private:
    void Fields(Wire& wire) override { wire(dwTeamServerID); }
};

struct NOT_REFLECTED S2C_TEAM_CREATE_TEAM_FALSE : SteamDovProtocolHead {
    uint8_t btErrorID = 0;

private:
    void Fields(Wire& wire) override { wire(btErrorID); }
};

struct NOT_REFLECTED S2C_TEAM_OPEN_CLOSE : SteamDovProtocolHead {
    uint8_t btOpenClose = 0;

private:
    void Fields(Wire& wire) override { wire(btOpenClose); }
};

struct NOT_REFLECTED S2C_TEAM_APPLY_ADD : SteamDovProtocolHead {
    uint32_t dwTarPlayerID = 0;
    std::string szName;
    uint8_t byFaction = 0;
    uint16_t byLevel = 0;
    uint8_t byFriend = 0;
    uint8_t bySameKin = 0;
    uint8_t bySameTong = 0;

private:
    void Fields(Wire& wire) override {
        wire(dwTarPlayerID, FixedText{szName, kNameSize}, byFaction, byLevel, byFriend, bySameKin, bySameTong);
    }
};

struct NOT_REFLECTED S2C_TEAM_ADD_MEMBER : SteamDovProtocolHead {
    uint16_t btLevel = 0;
    uint8_t btSex = 0;
    uint8_t btFaction = 0;
    uint8_t btOnline = 0;
    uint8_t btServerId = 0;
    uint16_t wRoleNo = 0;
    uint32_t dwMapId = 0;
    uint32_t dwPlayerID = 0;
    uint8_t byTitle = 0;
    std::string szName;

private:
    void Fields(Wire& wire) override {
        wire(btLevel, btSex, btFaction, btOnline, btServerId, wRoleNo, dwMapId, dwPlayerID, byTitle,
             FixedText{szName, kNameSize});
    }
};

struct NOT_REFLECTED S2C_TEAM_SELF_ADD : SteamDovProtocolHead {};

struct NOT_REFLECTED S2C_TEAM_LEAVE : SteamDovProtocolHead {
    uint32_t dwPlayerID = 0;

private:
    void Fields(Wire& wire) override { wire(dwPlayerID); }
};

struct NOT_REFLECTED S2C_TEAM_CHANGE_CAPTAIN : SteamDovProtocolHead {
    uint32_t dwTeamID = 0;
    uint32_t dwMemberID = 0;

private:
    void Fields(Wire& wire) override { wire(dwTeamID, dwMemberID); }
};

struct NOT_REFLECTED S2C_TEAM_INVITE_ADD : SteamDovProtocolHead {
    int32_t nIdx = 0;
    std::string szName;
    uint8_t byFaction = 0;
    uint16_t byLevel = 0;
    uint8_t byFriend = 0;
    uint8_t bySameKin = 0;
    uint8_t bySameTong = 0;

private:
    void Fields(Wire& wire) override {
        wire(nIdx, FixedText{szName, kNameSize}, byFaction, byLevel, byFriend, bySameKin, bySameTong);
    }
};

struct NOT_REFLECTED S2C_TEAM_AUTO_CHANGE_CAPTAIN : SteamDovProtocolHead {
    uint32_t dwCaptainID = 0;
    uint32_t dwMemberID = 0;

private:
    void Fields(Wire& wire) override { wire(dwCaptainID, dwMemberID); }
};

struct NOT_REFLECTED S2C_TEAM_RESIST_CHANGE : SteamDovProtocolHead {
    uint8_t byType = 0;
    uint8_t cFireValue = 0;
    uint8_t cColdValue = 0;
    uint8_t cPoisonValue = 0;
    uint8_t cLightValue = 0;
    uint8_t cPhysicsValue = 0;

private:
    void Fields(Wire& wire) override { wire(byType, cFireValue, cColdValue, cPoisonValue, cLightValue, cPhysicsValue); }
};

struct NOT_REFLECTED S2C_TEAM_ITEMSHARED : SteamDovProtocolHead {
    uint32_t dwItemSharedFlag = 0;

private:
    void Fields(Wire& wire) override { wire(dwItemSharedFlag); }
};

struct NOT_REFLECTED S2C_TEAM_MEMBER_STATE : SteamDovProtocolHead {
    int32_t nPlayerId = 0;
    uint8_t btOnline = 0;
    uint16_t btLevel = 0;
    uint8_t btServerId = 0;
    uint32_t dwMapId = 0;

private:
    void Fields(Wire& wire) override { wire(nPlayerId, btOnline, btLevel, btServerId, dwMapId); }
};

struct NOT_REFLECTED S2C_TEAM_ANNOUNCE : SteamDovProtocolHead {
    std::string szMsg;

private:
    void Fields(Wire& wire) override { wire(CText{szMsg, 150}); }
};

struct NOT_REFLECTED S2C_TEAM_SEARCH_INFO : SteamDovProtocolHead {
    struct OneInfo {
        int32_t nPlayerID = 0;
        uint8_t byLevel = 0;
        uint8_t byFaction = 0;
        int32_t nMapID = 0;
        std::string szName;
        std::string szMsg;

        void Fields(Wire& wire) {
            wire(nPlayerID, byLevel, byFaction, nMapID, FixedText{szName, kNameSize}, FixedText{szMsg, kTeamNoteSize});
        }
    };

    uint8_t btSearchType = 0;
    uint8_t btSortType = 0;
    uint8_t btPage = 0;
    uint8_t btHaveNextPage = 0;
    std::array<OneInfo, 5> entries{};

private:
    void Fields(Wire& wire) override { wire(btSearchType, btSortType, btPage, btHaveNextPage, entries); }
};

struct NOT_REFLECTED S2C_TEAM_TARGET : SteamDovProtocolHead {
    uint16_t nTarget = 0;

private:
    void Fields(Wire& wire) override { wire(nTarget); }
};

struct NOT_REFLECTED TEAM_FLAG_ADD : SteamDovProtocolHead {
    int32_t nMapID = 0;
    int32_t nMapPosX = 0;
    int32_t nMapPosY = 0;
    std::string szName;

private:
    void Fields(Wire& wire) override { wire(nMapID, nMapPosX, nMapPosY, FixedText{szName, kNameSize}); }
};

struct NOT_REFLECTED TEAM_FLAG_DEL : SteamDovProtocolHead {
    std::string szName;

private:
    void Fields(Wire& wire) override { wire(FixedText{szName, kNameSize}); }
};

struct NOT_REFLECTED TEAM_FLAG_QUERY : SteamDovProtocolHead {
    int32_t nPlayerId = 0;

private:
    void Fields(Wire& wire) override { wire(nPlayerId); }
};

struct NOT_REFLECTED TEAM_FLAG_RET_QUERY : SteamDovProtocolHead {
    int32_t nPlayerId = 0;
    int32_t nMapID = 0;
    int32_t nMapPosX = 0;
    int32_t nMapPosY = 0;
    std::string szName;

private:
    void Fields(Wire& wire) override { wire(nPlayerId, nMapID, nMapPosX, nMapPosY, FixedText{szName, kNameSize}); }
};

struct NOT_REFLECTED TEAM_KICK_MEMBER : SteamDovProtocolHead {
    std::string szOriginator;
    std::string szMember;

private:
    void Fields(Wire& wire) override { wire(FixedText{szOriginator, kNameSize}, FixedText{szMember, kNameSize}); }
};
