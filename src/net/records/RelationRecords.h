#pragma once

#include "net/records/Protocol.h"
#include "proto/SocialEnums.h"

namespace Relations {

/// The header of the relation requests, and the base of the copies of the server's answers that outlive the message.
struct REFLECTED KRELATION_CS_HEADER : SubVariableLengthDovProtocol {
    explicit KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE command = {})
        : SubVariableLengthDovProtocol(C2SProto::c2s_playerrelation, command) {}
};

struct KRELATION_PROTO_C2S_ADDRELATION : KRELATION_CS_HEADER {
    KRELATION_PROTO_C2S_ADDRELATION()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_ADDRELATION) {}

    uint8_t nType = 0;
    std::string szDstPlayer;

private:
    void Fields(Wire& wire) override { wire(nType, FixedText{szDstPlayer, kNameSize}); }
};

struct KRELATION_PROTO_C2S_DELRELATION : KRELATION_CS_HEADER {
    KRELATION_PROTO_C2S_DELRELATION()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_DELRELATION) {}

    uint8_t nType = 0;
    std::string szRelation;

private:
    void Fields(Wire& wire) override { wire(nType, FixedText{szRelation, kNameSize}); }
};

struct KRELATION_C2S_REQUEST_ADD_FRIEND : KRELATION_CS_HEADER {
    KRELATION_C2S_REQUEST_ADD_FRIEND()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_REQUEST_ADD_FRIEND) {}

    std::string szOtherPlayerName;

private:
    void Fields(Wire& wire) override { wire(FixedText{szOtherPlayerName, kNameSize}); }
};

struct KRELATION_C2S_REPLY_ADD_FRIEND : KRELATION_CS_HEADER {
    KRELATION_C2S_REPLY_ADD_FRIEND()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_REPLY_ADD_FRIEND) {}

    uint8_t bAgree = 0;
    uint32_t nRoleId = 0;
    std::string szRequesterName;

private:
    void Fields(Wire& wire) override { wire(bAgree, nRoleId, FixedText{szRequesterName, kNameSize}); }
};

struct KRELATION_C2S_FINDFRIEND : KRELATION_CS_HEADER {
    KRELATION_C2S_FINDFRIEND() : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_FIND_FRIEND) {}

    std::string playerName;

private:
    void Fields(Wire& wire) override { wire(FixedText{playerName, kNameSize}); }
};

struct KRELATION_C2S_FRIEND_RECOMMEND : KRELATION_CS_HEADER {
    KRELATION_C2S_FRIEND_RECOMMEND()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_FRIEND_RECOMMEND) {}
};

struct KRELATION_C2S_SEND_PRESENT : KRELATION_CS_HEADER {
    KRELATION_C2S_SEND_PRESENT() : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_SEND_PRESENT) {}

    std::string targetPlayer;
    uint8_t room = 0;  // the low byte of the item room
    int32_t x = 0;
    int32_t y = 0;

private:
    void Fields(Wire& wire) override { wire(FixedText{targetPlayer, kNameSize}, room, x, y); }
};

struct KRELATION_C2S_DELETE_FROM_LIST : KRELATION_CS_HEADER {
    KRELATION_C2S_DELETE_FROM_LIST()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_DELETE_FROM_LIST) {}

    std::string szRequesterName;

private:
    void Fields(Wire& wire) override { wire(FixedText{szRequesterName, kNameSize}); }
};

struct KRELATION_C2S_REQUEST_FRIENDLIST : KRELATION_CS_HEADER {
    KRELATION_C2S_REQUEST_FRIENDLIST()
        : KRELATION_CS_HEADER(KERELATION_C2S_PROTOTYPE::emKRELATION_C2S_PROTO_REQUEST_FRIENDLIST) {}
};

// ---- Copies of the server's answers, which listeners and scripts keep

/// A friend request that waits for the player's answer.
struct REFLECTED KRELATION_S2C_REQUEST_ADD_FRIEND final : KRELATION_CS_HEADER {
    KRELATION_S2C_REQUEST_ADD_FRIEND() {
        SubProto = static_cast<uint8_t>(KERELATION_S2C_PROTOTYPE::emKRELATION_S2C_PROTO_REQUEST_ADD_FRIEND);
    }

    std::string szRequesterName;
    uint8_t byFaction = 0;
    uint16_t wLevel = 0;
    uint8_t byTitle = 0;
    int32_t nReason = 0;
    std::string szLabel;
    int32_t nCampId = 0;
    int32_t Sex = 0;
    uint32_t RoleId = 0;
};

/// A player found or recommended.
struct REFLECTED KRELATION_FRIEND_RECOMMEND_ITEM : Object {
    uint8_t faction = 0;
    uint16_t level = 0;
    uint8_t title = 0;
    std::string playerName;
    uint8_t sex = 0;
    int32_t campID = 0;
};

/// A recommendation. It sets a `sex` of its own, and the item's stays 0.
struct REFLECTED KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM final : KRELATION_FRIEND_RECOMMEND_ITEM {
    uint8_t reason = 0;
    std::string szlabel;
    uint8_t sex = 0;
};

struct REFLECTED KRELATION_S2C_FIND_FRIEND final : KRELATION_CS_HEADER {
    uint8_t isSucceed = 0;
    Ref<KRELATION_FRIEND_RECOMMEND_ITEM> result = New<KRELATION_FRIEND_RECOMMEND_ITEM>();
};

struct REFLECTED KRELATION_S2C_FRIEND_RECOMMEND final : KRELATION_CS_HEADER {
    int32_t count = 0;
    List<Ref<KRELATION_FRIEND_RECOMMEND_ITEM_RECOMM>> recommends;
};

/// What listeners hear of an online notice: only the state and the flag word are copied.
struct REFLECTED KRELATION_PROTO_S2C_NOTIFYONLINE final : KRELATION_CS_HEADER {
    uint8_t nRelationType = 0;
    uint8_t nRole = 0;
    uint8_t nOnline = 0;
    int32_t nCommonFlag = 0;
    std::string szRelation;
};

}  // namespace Relations
