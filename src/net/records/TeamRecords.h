#pragma once

#include "net/records/Protocol.h"
#include "proto/SocialEnums.h"

/// The field that holds what a player or a team says of itself in a search.
inline constexpr size_t kTeamNoteSize = 41;

/// The header of the team records, in both directions.
struct REFLECTED SteamDovProtocolHead : DovProtocol {
    explicit SteamDovProtocolHead(IdByte command = {}, IdByte type = C2SProto::c2s_team)
        : DovProtocol(type), btMsgID(command.value) {}

    /// Counts itself and what follows; filled in when the record is first written.
    uint16_t wLength = 0;
    uint8_t btMsgID;

    size_t GetHeadSize() const override { return 4; }

protected:
    void Head(Wire& wire) override {
        DovProtocol::Head(wire);
        wire.Size(wLength);
        wire(btMsgID);
    }
};

/// A team request whose body is a serialised message.
struct KTeamMessageProto : SteamDovProtocolHead {
    using SteamDovProtocolHead::SteamDovProtocolHead;

    Bytes data;

private:
    void Fields(Wire& wire) override { wire.Rest(data); }
};

struct C2S_APPLY_TEAM_INFO : SteamDovProtocolHead {
    C2S_APPLY_TEAM_INFO() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_APPLY_INFO) {}

    uint32_t dwTarNpcID = 0;

private:
    void Fields(Wire& wire) override { wire(dwTarNpcID); }
};

struct C2S_APPLY_CREATE_TEAM : SteamDovProtocolHead {
    C2S_APPLY_CREATE_TEAM() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_CREATE) {}

    uint32_t dwParam = 0;

private:
    void Fields(Wire& wire) override { wire(dwParam); }
};

struct C2S_APPLY_TEAM_OPEN_CLOSE : SteamDovProtocolHead {
    C2S_APPLY_TEAM_OPEN_CLOSE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_OPEN_CLOSE) {}

    uint32_t dwOpenClose = 0;

private:
    void Fields(Wire& wire) override { wire(dwOpenClose); }
};

struct C2S_TEAM_MAKE_TEAM : SteamDovProtocolHead {
    C2S_TEAM_MAKE_TEAM() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_MAKE_TEAM) {}

    int32_t nPlayerId = 0;
    uint8_t byType = 0;

private:
    void Fields(Wire& wire) override { wire(nPlayerId, byType); }
};

struct C2S_TEAM_MAKE_TEAM_BY_NAME : SteamDovProtocolHead {
    C2S_TEAM_MAKE_TEAM_BY_NAME() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_MAKE_TEAM_BY_NAME) {}

    std::string szName;
    uint8_t byType = 0;

private:
    void Fields(Wire& wire) override { wire(FixedText{szName, kNameSize}, byType); }
};

struct C2S_ACCEPT_TEAM_MEMBER : SteamDovProtocolHead {
    C2S_ACCEPT_TEAM_MEMBER() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_ACCEPT_MEMBER) {}

    uint32_t dwPlayerID = 0;
    bool bAccept = false;

private:
    void Fields(Wire& wire) override { wire(dwPlayerID, WideFlag{bAccept}); }
};

struct C2S_APPLY_LEAVE_TEAM : SteamDovProtocolHead {
    C2S_APPLY_LEAVE_TEAM() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_LEAVE) {}

    uint32_t dwParam = 0;

private:
    void Fields(Wire& wire) override { wire(dwParam); }
};

struct C2S_TEAM_KICK_MEMBER : SteamDovProtocolHead {
    C2S_TEAM_KICK_MEMBER() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_KICK_MEMBER) {}

    uint32_t dwPlayerID = 0;

private:
    void Fields(Wire& wire) override { wire(dwPlayerID); }
};

struct C2S_TEAM_CHANGE_CAPTAIN : SteamDovProtocolHead {
    C2S_TEAM_CHANGE_CAPTAIN() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_CHANGE_CAPTAIN) {}

    uint32_t dwPlayerID = 0;

private:
    void Fields(Wire& wire) override { wire(dwPlayerID); }
};

struct C2S_TEAM_DISMISS : SteamDovProtocolHead {
    C2S_TEAM_DISMISS() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_DISMISS) {}

    uint32_t dwParam = 0;

private:
    void Fields(Wire& wire) override { wire(dwParam); }
};

struct C2S_TEAM_REPLY_INVITE : SteamDovProtocolHead {
    C2S_TEAM_REPLY_INVITE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_REPLY_INVITE) {}

    uint8_t btResult = 0;
    int32_t nPlayerID = 0;

private:
    void Fields(Wire& wire) override { wire(btResult, nPlayerID); }
};

struct C2S_TEAM_ITEMSHARED : SteamDovProtocolHead {
    C2S_TEAM_ITEMSHARED() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_ITEMSHARED) {}

    uint32_t dwItemSharedFlag = 0;

private:
    void Fields(Wire& wire) override { wire(dwItemSharedFlag); }
};

struct C2S_APPLY_TEAM_SEARCH_INFO_PAGE : SteamDovProtocolHead {
    C2S_APPLY_TEAM_SEARCH_INFO_PAGE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_UPDATE_SEARCH_INFO) {}

    uint8_t btSearchType = 0;
    uint8_t btSortType = 0;
    int32_t nSortKeyHigh = 0;
    int32_t nSortKeyLow = 0;
    uint8_t btPage = 0;
    uint8_t btMaxCount = 0;

private:
    void Fields(Wire& wire) override { wire(btSearchType, btSortType, nSortKeyHigh, nSortKeyLow, btPage, btMaxCount); }
};

/// What a C2S_TEAM_SEARCH_INFO does with the notice.
enum class TeamSearchOperation : uint8_t {
    emKOPER_FRONT = 0,
    emKOPER_BACK = 1,
    emKOPER_DEL = 2,
};

struct C2S_TEAM_SEARCH_INFO : SteamDovProtocolHead {
    C2S_TEAM_SEARCH_INFO() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_APPLY_SEARCH_INFO) {}

    uint8_t btType = 0;
    TeamSearchOperation btOpera{};
    uint8_t byLevelRequest = 0;
    uint8_t byFactionRequest = 0;
    std::string szMsg;

private:
    void Fields(Wire& wire) override {
        wire(btType, btOpera, byLevelRequest, byFactionRequest, FixedText{szMsg, kTeamNoteSize});
    }
};

struct C2S_TEAM_SELF_SEARCH_INFO : SteamDovProtocolHead {
    C2S_TEAM_SELF_SEARCH_INFO() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_APPLY_SELF_SEARCH_INFO) {}

    uint8_t btSearchType = 0;

private:
    void Fields(Wire& wire) override { wire(btSearchType); }
};

struct C2S_TEAM_CHANGE_IMAGE : SteamDovProtocolHead {
    C2S_TEAM_CHANGE_IMAGE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_CHANGEIMAGE) {}

    uint8_t byImageIndex = 0;

private:
    void Fields(Wire& wire) override { wire(byImageIndex); }
};

struct C2S_TEAM_CHANGE_ZHENFA : SteamDovProtocolHead {
    C2S_TEAM_CHANGE_ZHENFA() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_CHANGEZHENFA) {}

    uint8_t byZhenFaID = 0;

private:
    void Fields(Wire& wire) override { wire(byZhenFaID); }
};

struct C2S_SOMEPLAYER_FEATURE : SteamDovProtocolHead {
    C2S_SOMEPLAYER_FEATURE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_SOMEPLAYER_FEATURE) {}

    std::string somePlayerName;

private:
    void Fields(Wire& wire) override { wire(FixedText{somePlayerName, kNameSize}); }
};

struct C2S_APPLY_TEAM_KICK_SOMEONE : SteamDovProtocolHead {
    C2S_APPLY_TEAM_KICK_SOMEONE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_APPLY_KICK_SOMEONE) {}

    int32_t nPlayerId = 0;

private:
    void Fields(Wire& wire) override { wire(nPlayerId); }
};

struct C2S_ANSWER_TEAM_KICK_SOMEONE : SteamDovProtocolHead {
    C2S_ANSWER_TEAM_KICK_SOMEONE() : SteamDovProtocolHead(TeamMsgId::enumTEAM_COMMAND_ANSWER_KICK_SOMEONE) {}

    int32_t bAgree = 0;

private:
    void Fields(Wire& wire) override { wire(bAgree); }
};
