/*
 * Lays out what passes between client and gateway: login, role list, role creation, deletion and
 * choice, name checks, queueing and the hand-over to a game server. Each message is a DovProtocol
 * whose constructor fixes its id and whose Fields gives the body for reading and writing alike;
 * PingCommand adds no body. Answers take their ids from B2CProto and requests from C2BProto.
 * NotifyPlayerLogin names the game server and carries the ticket for it. Argument order in Fields,
 * not member order, is the wire layout.
 */
#pragma once

#include "net/records/Protocol.h"

// One byte wider than kSaleGuidSize of the auction records, so the two cannot stand in for each
// other.
inline constexpr size_t kRoleGuidSize = 40;
// Shared by RoleListItem and NEW_PLAYER_COMMAND, so a change alters the layout of both the role
// list and role creation.
inline constexpr size_t kFaceFeatureCount = 11;

/// The outcome of the account check. Each name is also the key of its text.
enum class LoginResult : uint32_t {
    Ok = 0,
    SendAuthenticateRequestFailed = 1,
    AuthenticateTimeOut = 2,
    SdkAccountEmpty = 3,
    SdkAccountTooLong = 4,
    InvalidTokenData = 5,
    AuthenticateFailed = 6,
    AccountFreezed = 7,
    InvalidSdkAccount = 8,
    InvalidSdkId = 9,
    ProtocolVersionMismatch = 10,
    IpFrozen = 11,
};

/// Why a role was not created.
enum class CreateRoleFailReason : uint8_t {
    FAIL_REASON_NONE = 0,
    FAIL_REASON_VALID_PWD = 1,
    FAIL_REASON_NOT_ALLOW = 2,
    FAIL_REASON_UNKNOWN = 3,
    FAIL_REASON_NAME_FILTER = 4,
    FAIL_REASON_NAME_EXIST = 5,
    FAIL_REASON_OVER_MAX_ROLE_PER_GATEWAY = 6,
    FAIL_REASON_OVER_MAX_ROLE_PER_ZONE = 7,
    FAIL_REASON_SERVER_NOT_OPEN = 8,
    FAIL_REASON_VERIFYCODE_INVALID = 9,
    FAIL_REASON_GEN_ROLE_ID_FAILED = 10,
    FAIL_REASON_LOCALE_INVALID = 11,
    FAIL_REASON_CAMP_FORBID = 12,
};

/// Whether the gateway found a game server for the role.
enum class LoginServerResult : int32_t {
    // Success is 1, not 0, so a value-initialised result is none of these.
    Success = 1,
    PlayerCountLimit = 2,
    GameServerNotReady = 3,
    GameServerIsFull = 4,
    RoleInExchange = 5,
};

/// Whether a name is free to take.
enum class VerifyResult : uint8_t {
    // A refused name has the same codes, 4 and 5, as in CreateRoleFailReason.
    Succeed = 0,
    NameFilter = 4,
    NameExist = 5,
};

/// The language of a new role.
enum class Locale : int32_t {
    en_US = 0,
    vi_VN = 1,
    zh_CN = 2,
    zh_HK = 3,
    zh_TW = 4,
    unknown = 5,
};

/// The ticket with which a game server lets the client in.
struct DovGuid {
    static constexpr size_t kTailSize = 8;

    uint32_t Data1 = 0;
    uint16_t Data2 = 0;
    uint16_t Data3 = 0;
    /// A server switch may give it another length.
    Bytes Data4 = Bytes(kTailSize);

    // Tails are compared by length as well as content, so tickets with tails of different sizes
    // are never equal.
    bool operator==(const DovGuid&) const = default;

    void Fields(Wire& wire) {
        wire(Data1, Data2, Data3);
        // No count travels with the tail: a read takes eight bytes, so the ticket is 4 + 2 + 2 + 8
        // = 16 bytes on the wire.
        wire.Counted(kTailSize, Data4);
    }
};

// ---- From the gateway ----

struct AccountLoinResponse : DovProtocol {
    // A fresh record already holds result 0, which is Ok, so the result counts only after a read.
    AccountLoinResponse() : DovProtocol(B2CProto::B2C_ACCOUNT_VERIFY_RESULT) {}

    ::LoginResult LoginResult{};
    int32_t FreezeEndTime = 0;
    std::string SdkExtraInfo;

private:
    void Fields(Wire& wire) override { wire(LoginResult, FreezeEndTime, CText{SdkExtraInfo, 512}); }
};

/// One role of the account.
struct REFLECTED RoleListItem : Object {
    uint32_t RoleId = 0;
    std::string roleName;
    uint8_t sex = 0;
    uint8_t series = 0;
    int32_t level = 0;
    int32_t CampId = 0;
    uint8_t faction = 0;
    uint8_t riding = 0;
    uint16_t wHelmResId = 0;
    uint16_t wArmorResId = 0;
    uint16_t wBackResId = 0;
    uint16_t wWeaponResId = 0;
    uint16_t wHairId = 0;
    uint8_t byHairColorId = 0;
    std::array<uint16_t, kFaceFeatureCount> wFeature{};
    std::array<uint8_t, kFaceFeatureCount> byFeatureColor{};
    uint8_t byFeatureState = 0;
    uint32_t dwTemplateId = 0;
    uint8_t byUseRevive = 0;
    uint8_t byMovementState = 0;
    uint32_t dwRevivalId = 0;
    uint32_t dwEnterGameId = 0;
    uint32_t dwCreateTime = 0;
    std::string familyName;
    uint32_t nBattlePoint = 0;
    std::string RoleGuid;

    /// Not on the wire.
    uint8_t byCampId = 0;

    /// Negative when this role is the older.
    int32_t CompareTo(const Ref<RoleListItem>& other) const {
        if (!other) throw ArgumentError("Sort Waring:");
        // Two comparisons yield -1, 0 or 1, where an unsigned subtraction would wrap: times 100
        // and 200 give 0 - 1 = -1, and equal times give 0.
        return (dwCreateTime > other->dwCreateTime) - (dwCreateTime < other->dwCreateTime);
    }

    NOT_REFLECTED void Fields(Wire& wire) {
        // Every field has a fixed width, so all roles take the same room and need no length each.
        // byCampId is left out, and a read does not set it.
        wire(RoleId, FixedText{roleName, kNameSize}, sex, series, level, CampId, faction, riding, wHelmResId,
             wArmorResId, wBackResId, wWeaponResId, wHairId, byHairColorId, wFeature, byFeatureColor, byFeatureState,
             dwTemplateId, byUseRevive, byMovementState, dwRevivalId, dwEnterGameId, dwCreateTime,
             FixedText{familyName, kNameSize}, nBattlePoint, FixedText{RoleGuid, kRoleGuidSize});
    }
};

struct CharacterListData : DovProtocol {
    CharacterListData() : DovProtocol(B2CProto::B2C_RETURN_ROLE_LIST) {}

    // Goes out as it stands: unlike roleCount, it is not derived from `characters`, so a sender
    // has to set it.
    uint32_t dataLength = 0;
    uint32_t identity = 0;
    bool leave = false;
    uint8_t roleCount = 0;
    List<Ref<RoleListItem>> characters;

private:
    void Fields(Wire& wire) override {
        wire(dataLength, identity, leave);
        wire.CountAndItems(roleCount, characters);
    }
};

struct REFLECTED CreateRoleResponse : DovProtocol {
    CreateRoleResponse() : DovProtocol(B2CProto::B2C_CreateRoleResult) {}

    uint32_t ulIdentity = 0;
    std::string roleName;
    bool bSucceeded = false;
    CreateRoleFailReason cFailReason{};
    std::string RoleGUID;
    uint32_t uRoleID = 0;
    int32_t createTime = 0;

private:
    void Fields(Wire& wire) override {
        wire(ulIdentity, FixedText{roleName, kNameSize}, bSucceeded, cFailReason, FixedText{RoleGUID, kRoleGuidSize},
             uRoleID, createTime);
    }
};

/// Names the game server: by `domain`, or else by `ipAddr`, whose lowest byte is the first of the address.
struct NotifyPlayerLogin : DovProtocol {
    NotifyPlayerLogin() : DovProtocol(B2CProto::B2C_NOTIFY_PLAYER_LOGIN_GAMESVR) {}

    // Starts at 0, which is no LoginServerResult, so an unread record is not taken for Success.
    LoginServerResult result{};
    uint32_t RoleId = 0;
    DovGuid guid{};
    uint32_t ipAddr = 0;
    uint16_t port = 0;
    std::string domain;

private:
    void Fields(Wire& wire) override { wire(result, RoleId, guid, ipAddr, port, CText{domain, 256}); }
};

struct PingCommand : DovProtocol {
    PingCommand() : DovProtocol(B2CProto::B2C_PING) {}
};

struct CampRecommendInfo : DovProtocol {
    CampRecommendInfo() : DovProtocol(B2CProto::B2C_CampRecommendInfo) {}

    uint32_t RecommendCampId = 0;
    uint32_t ForbidCampId_1 = 0;
    uint32_t ForbidCampId_2 = 0;

private:
    void Fields(Wire& wire) override { wire(RecommendCampId, ForbidCampId_1, ForbidCampId_2); }
};

struct REFLECTED QueueInfo : DovProtocol {
    QueueInfo() : DovProtocol(B2CProto::B2C_QueueInfo) {}

    uint32_t TargetGameServerId = 0;
    uint32_t QueueSize = 0;
    uint32_t ExpectRemainTime = 0;

private:
    void Fields(Wire& wire) override { wire(TargetGameServerId, QueueSize, ExpectRemainTime); }
};

struct VerifyRoleNameResult : DovProtocol {
    VerifyRoleNameResult() : DovProtocol(B2CProto::B2C_VerifyRoleNameResult) {}

    // Value 0 is Succeed, so a fresh record already says that the name is free.
    VerifyResult Result{};
    std::string RoleName;

private:
    void Fields(Wire& wire) override { wire(Result, FixedText{RoleName, kNameSize}); }
};

// ---- To the gateway ----

struct LoginAccountInfo : DovProtocol {
    LoginAccountInfo() : DovProtocol(C2BProto::C2B_PLAYER_LOGIN_INFO) {}

    std::string SDKID;
    std::string Token;
    std::string SDKChannel;
    std::string ChannelName;
    std::string SDKExtra;
    int32_t ProtocolVersion = 0;

private:
    void Fields(Wire& wire) override {
        // This array sets the wire order, which starts with the token and not with SDKID as the
        // members do. Both loops walk it, so lengths and texts keep the same order.
        const std::array texts{&Token, &SDKExtra, &SDKID, &SDKChannel, &ChannelName};
        std::array<uint32_t, texts.size()> lengths{};
        // All five lengths go first, then the version, then the texts. With Token "abc", SDKID "x"
        // and the others empty, the lengths are 3, 0, 1, 0, 0 in 20 bytes, and the texts run
        // together as "abcx".
        for (size_t index = 0; index < texts.size(); ++index) wire.Count(lengths[index], *texts[index]);
        wire(ProtocolVersion);
        // Nothing separates the texts, so each is cut by the length carried in the first loop.
        for (size_t index = 0; index < texts.size(); ++index) wire.Counted(lengths[index], *texts[index]);
    }
};

/// Creates a role. `byRoleNo` is its sex, `byProfession` its faction, `sbCmap` its camp and `wNativePlaceId` its first
/// map.
struct NEW_PLAYER_COMMAND : DovProtocol {
    NEW_PLAYER_COMMAND() : DovProtocol(C2BProto::C2B_CREATE_ROLE) {}

    std::string szRoleName;
    Locale nLocale = Locale::zh_CN;
    std::string szVerifyCode;
    uint16_t wArmorResId = 0;
    uint16_t wWeaponResId = 0;
    uint16_t wHairId = 0;
    uint8_t byHairColorId = 0;
    uint8_t byRoleNo = 0;
    uint8_t bySeries = 0;
    uint8_t byProfession = 0;
    // Signed and one byte wide, unlike CampId of RoleListItem, so only camps up to 127 fit.
    int8_t sbCmap = 0;
    uint16_t wNativePlaceId = 0;
    std::array<uint8_t, kFaceFeatureCount> byFeatureColor{};
    std::array<uint16_t, kFaceFeatureCount> wFeature{};
    uint8_t byRecommendCamp = 0;

private:
    void Fields(Wire& wire) override {
        // Colours go before features here, the reverse of RoleListItem, so the two bodies cannot
        // share this part.
        wire(FixedText{szRoleName, kNameSize}, nLocale, FixedText{szVerifyCode, kNameSize}, wArmorResId, wWeaponResId,
             wHairId, byHairColorId, byRoleNo, bySeries, byProfession, sbCmap, wNativePlaceId, byFeatureColor, wFeature,
             byRecommendCamp);
    }
};

// The role is named by text alone, not by its RoleId as in SelectRole.
struct DEL_PLAYER_COMMAND : DovProtocol {
    DEL_PLAYER_COMMAND() : DovProtocol(C2BProto::C2B_DELETE_ROLE) {}

    std::string szRoleName;

private:
    void Fields(Wire& wire) override { wire(FixedText{szRoleName, kNameSize}); }
};

struct SelectRole : DovProtocol {
    SelectRole() : DovProtocol(C2BProto::C2B_GAME_LOGIN_REQUEST) {}

    uint32_t identity = 0;
    uint32_t RoleId = 0;

private:
    void Fields(Wire& wire) override { wire(identity, RoleId); }
};

struct VerifyRoleName : DovProtocol {
    VerifyRoleName() : DovProtocol(C2BProto::C2B_VERIFY_ROLE_NAME) {}

    std::string szRoleName;

private:
    void Fields(Wire& wire) override { wire(FixedText{szRoleName, kNameSize}); }
};
