#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"
#include "proto/SocialEnums.h"

/// The rights that the scripts grant to positions; the family rules are theirs alone.
enum class REFLECTED FamilyRights : int32_t {
    AcceptPeople = 1,
    RecommondPeople,
    SetCaptain,
    InheritCaptain,
    ExpelPeople,
    AppointViceCaptain,
    AppointGroupLeader,
    DimissViceCaptain,
    DimissGroupLeader,
    InheritViceCaptain,
    InheritGroupLeader,
    QuitFamily,
    EditAnnounce,
    CheckInformation,
    FamilyTalk,
    GetFamilyContribution,
    GetProfits,
    SendFamilyMail,
    UpgradeFamily,
    EnterMap,
    UpgradeBuilding,
    OpenFamilyParty,
    JoinFamilyParty,
    JoinKillRobber,
    SignUpFamilyOfCity,
    JoinFamilyOfCity,
    JoinFamilyRunCycle,
    GiveExp,
    BeGivenExp,
    JoinShopAuction,
    GetShopProfits,
    SendHotpacket,
    GetHotpacket,
    SeekHelp,
    HelpOther,
    StudyTec,
    UpgradeTec,
    UseTec,
    BuySomethingFromShop,
    Summon,
    Donate,
    InviteGroupMember,
    ExpelGroupMember,
    ChangerGroupName,
    HandleBonus,
    DissolveFamily,
    QuitGroup,
    JoinGroup,
    SendRecruitMsg,
    LookApplyInvite,
    LookMemberList,
    LookFamilyOfficial,
    LookFamilyGroup,
    DeclareWar,
    BeFireImmediate = 401,
};

/// The index into `Family::BuildingLv`, and the key of a building's settings.
enum class REFLECTED FamilyBuildingType : int32_t { Hall, Bank, Tavern, Shop, MilitaryHouse, NewTarvern, Max };

/// Who a family mail goes to.
enum class REFLECTED FamilyMailType : int32_t { All = 1, Manager };

/// One member of the own family.
class REFLECTED FamilyMember final : public Object {
public:
    FamilyMember() = default;
    explicit FamilyMember(int32_t id) : Id(id) {}

    int32_t Id = 0;
    std::string Name;
    int32_t Level = 0;
    int32_t Faction = 0;
    FamilyPosition Position{};
    /// 1 to 4; 0 for none.
    int32_t GroupIdx = 0;
    int32_t PlayerId = 0;
    int32_t WeeklyContribution = 0;
    int32_t WeeklyContributionSum = 0;
    int32_t LastLogoutTime = 0;
    /// Above 0 while online.
    int32_t Online = 0;
    int32_t BankBouns = 0;
    int32_t ABTitleLevel = 1;
    /// Whether the member asks the family for help with a bounty.
    int32_t seekInfo = 0;
    int32_t nSex = 0;
    /// 0 for none.
    int32_t TeamID = 0;
    /// Nothing here writes it; the group windows show it when there is one.
    std::string TitleSuffix;
    int32_t BattlePoint = 0;
    int32_t TeamMemCount = 0;
};

/// The own family as the client knows it: members, buildings, groups and funds. The family manager owns the one
/// instance and fills it from the scripts' tables.
class REFLECTED Family final : public Object {
public:
    static constexpr int32_t kGroupCount = 4;
    static constexpr int32_t kBuildingCount = static_cast<int32_t>(FamilyBuildingType::Max);
    static constexpr int32_t kViceCaptainSlots = 2;

    int32_t Camp = 0;
    /// Member id of the captain.
    int32_t Captain = 0;
    /// Member ids of the leaders of groups 1 to 4; 0 for none.
    std::array<int32_t, kGroupCount> GroupLeaders{};
    int32_t UpgradeRemainTime = 0;
    std::string Announce;
    int32_t KinOffer = 0;
    int32_t JoinTongTime = 0;
    /// By `FamilyBuildingType`.
    std::array<int32_t, kBuildingCount> BuildingLv{};
    /// -1 while none is held.
    int32_t DataVersion = -1;
    std::array<std::string, kGroupCount> GroupTitles;
    std::array<std::string, kGroupCount> GroupTitleSuffixs;
    /// 0 for none.
    uint32_t Id = 0;
    int32_t FamilyMoney = 0;
    int32_t FamilyWood = 0;
    /// The player's own family currency.
    int32_t SelfMoney = 0;
    /// 1 when applications are accepted by themselves.
    int32_t AutoAgreeAllApply = 0;

    const std::string& Name() const { return mName; }
    /// Also names the own character's family, while it is in the world.
    void SetName(std::string name);
    /// For a family that is not the own one.
    NOT_REFLECTED void SetNameOnly(std::string name) { mName = std::move(name); }

    /// The hall's level.
    int32_t Level() const { return BuildingLv[0]; }
    /// In member-list order; a slot without one holds 0, and a third is not listed.
    std::array<int32_t, kViceCaptainSlots> ViceCaptain() const;

    /// Keeps the name, the announcement, the captain and the flags; the buildings read level 1.
    void Reset();
    void ResetMember();

    /// The member of that id, made when there is none.
    Ref<FamilyMember> AddMember(int32_t nMemberId);
    bool DelMember(int32_t nMemberId);
    bool HasMember(int32_t nMemberId) const { return mAllMember.ContainsKey(nMemberId); }
    Ref<FamilyMember> GetMember(int32_t nMemberId) const { return mAllMember.GetOr(nMemberId); }
    int32_t GetMemberCount() const { return static_cast<int32_t>(mAllMember.Count()); }
    Ref<FamilyMember> GetMemberByName(const std::string& memeberName) const;
    /// The live list, in the order members were added; read it only.
    const List<int32_t>& GetMemberIdLst() const { return mAllMemberIdLst; }
    int32_t GetWeeklyContribution() const;
    int32_t GetWeeklyContributionSum() const;
    List<Ref<FamilyMember>> GetGroupMembers(int32_t groupIndex) const;

private:
    std::string mName;
    Dictionary<int32_t, Ref<FamilyMember>> mAllMember;
    List<int32_t> mAllMemberIdLst;
};

/// The lord of a city that families fight over.
struct REFLECTED FamilyBattleLordInfo final : Object {
    /// 0 for no lord.
    int32_t nFamilyId = 0;
    std::string strLordName;
    std::string strFamilyName;
    int32_t lordJob = 0;
};

struct REFLECTED FamilyIdAndName {
    uint32_t mFamilyID = 0;
    std::string mFamilyName;
};

struct REFLECTED FamilyBattleCityInfomation final : Object {
    int32_t mCityID = 0;
    uint32_t mOwnerFamilyID = 0;
    std::string mOwnerFamilyName;
    int32_t mRound = 0;
    List<FamilyIdAndName> mRelativeFamily;
};
