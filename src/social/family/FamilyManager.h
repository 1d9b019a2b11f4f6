#pragma once

#include <optional>
#include <string>

#include "base/Bytes.h"
#include "base/Marks.h"
#include "core/Singleton.h"
#include "social/family/Family.h"

class LuaTable;
namespace Kprotocol {
class FamilyState;
class FamilyTitle;
}  // namespace Kprotocol

class IFamily;

/// The player's own membership of a family, every family request, and the family record. The scripts hand it the
/// family data that the server answers with.
class REFLECTED FamilyManager final : public Singleton<FamilyManager> {
public:
    static constexpr std::string_view RegularTimeKey = "RegularTimeKey";

    FamilyManager();

    /// The record, reset in place, never replaced.
    Ref<Family> SelfFamily = New<Family>();
    /// Empty until the first family data arrives.
    Ref<FamilyMember> SelfMember;
    /// 0 when the player is in no family.
    int32_t FamilyMemberId = 0;
    /// Server time in seconds.
    int32_t JoinTime = 0;
    /// Cultivation requests still to send in the current series.
    static inline int32_t CultivateTimes = 0;

    /// 0 after a reset, which is no position at all.
    FamilyPosition SelfPosition() const { return mSelfPosition; }
    void SetSelfPosition(FamilyPosition position) { mSelfPosition = position; }

    // ---- The family record and the scripts' tables

    /// The body of s2c_family.
    static void OnGameserverProtocol(ByteView body);
    NOT_REFLECTED void GameserverProtocol(ByteView body);
    NOT_REFLECTED void ProcessFamilyState(const Kprotocol::FamilyState& state);
    NOT_REFLECTED static void ProcessFamilyTitle(const Kprotocol::FamilyTitle& title);
    /// Own family data; another family's, or none, is ignored.
    void ProcessFamilyBase(const Ref<LuaTable>& tbData);
    /// Fills any family from a data table.
    Ref<Family> ProcessFamily(const Ref<LuaTable>& tab, const Ref<Family>& family);

    // ---- Requests of "FamilyCmd"

    void ShowApplications();
    void ShowInvite();
    void DissolveFamily();
    void QuitFamily();
    void QuitGroup();
    void ShowHistory();
    void ShowDonateInfo();
    void EnterTerritory();
    void ExitTerritory();
    void GetWeeklyContributionAward();
    /// Also disarms the probation timer.
    void Promote();
    void ShowKinInviteAndRecommend();
    void ShowBankBonusInfo();
    void GetBonus();
    void ShowFamilyInfo(uint32_t familyId, int32_t dataVer);
    void ShowSelfFamilyInfo();
    void ShowFamilyMembers(uint32_t familyId);
    void ShowSelfFamilyMembers();
    void CreateFamily(const std::string& familyName, const std::string& announce);
    void ShowFamilyList(int32_t nPage);
    void ApplyFamily(uint32_t id);
    void ReplyApplication(int32_t playerId, int32_t nParam);
    void ReplyInvite(uint32_t id, int32_t nParam);
    void AutoAgreeAllApply(int32_t agree);
    void ExpelMember(int32_t memberId);
    void DismissViceCaptain(int32_t memberId);
    void AppointViceCaptain(int32_t memberId);
    void DismissGroupLeader(int32_t memberId, int32_t groupIndex);
    void AppointGroupLeader(int32_t memberId, int32_t groupIndex);
    void ExpelGroupMember(int32_t memberId);
    void InviteGroupMember(const std::string& targetMemberName);
    void ReplyGroupInvite(int32_t inviterMemberId, int32_t agree);
    void ChangeGroupName(const std::string& groupName);
    void ChangeGroupTitleSuffix(int32_t SuffixNumber);
    void AssignCaptain(int32_t memberId);
    void PublishAnnounce(const std::string& announce);
    /// Throws `ArgumentError` for an empty content, sending nothing.
    void SendFamilyMail(const std::string& content, FamilyMailType mailType);
    void UpgradeBuilding(FamilyBuildingType index);
    void AcceptSummon(uint32_t nPlayerId);
    void RecommendPlayer(const std::string& szTargetPlayerName);
    /// Invites another player into the own family.
    void InvitePlayer(const std::string& szTargetPlayerName);
    void SetBankBonus(int32_t bonusPercent, int32_t contribution);
    /// Sends the first of `times` requests; the answers send the rest.
    void Cultivate(int32_t skillId, bool useItem, int32_t times);
    /// Without a skill, the information of all.
    void ShowCultivateInfo(std::optional<int32_t> nSkillId = std::nullopt);
    /// The member window's transfer button, which sends nothing.
    void CallRequestTrans(int32_t playLv, int32_t playerId);

    // ---- Requests of "FamilyBattleCmd"

    void ShowFamilyBattleCityInfo();
    void LeaveBattleCityInfo();
    void CompeteCity(int32_t rCityID, int32_t rRound);
    void ShowActivityInfo();
    void EnterFamilyBattleCity(int32_t rCityID);
    void GetFamilyBattleLordInfo();

    // ---- Questions

    /// By the member id, not the family id.
    static bool HaveFamily();
    /// The display name of a position, as the scripts word it.
    static std::string GetFamilyPostionDesc(int32_t position);
    static bool CheckMemberRight(const Ref<FamilyMember>& m, FamilyRights targetRight);
    /// False until the own member is known.
    static bool CheckSelfMemberRight(FamilyRights targetRight);
    static bool CheckSelfPosition(FamilyPosition targetPosition);
    static std::string GetInvalidRightDesc(FamilyRights right);
    bool FamilyBuildCanUpgrade() const;
    bool HasMilitarySkillUpgrage() const;
    /// The scripts' table of the cities the own family holds, by city id; empty when they give none.
    Ref<LuaTable> GetSeizedCity() const;
    bool HasSeizedCity() const;
    /// Obtained on every use.
    NOT_REFLECTED static Ref<IFamily> Scripts();

    // ---- State

    /// At logout, and before each family state. An armed probation timer stays armed.
    void Reset();
    void RegularTimer();
    void RemoveRegularTimer();

private:
    void OnRegularTimeEnd();

    FamilyPosition mSelfPosition = FamilyPosition::None;
};
