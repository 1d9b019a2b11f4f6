#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"

class LuaTable;

/// A player's application to the own family.
struct REFLECTED FamilyApplicationData final : Object {
    std::string szName;
    int32_t playerId = 0;
    int32_t level = 0;
    int32_t faction = 0;
    int32_t route = 0;
    int32_t battlePoint = 0;
};

/// Another family's invitation to the player.
struct REFLECTED FamilyInvitedData final : Object {
    uint32_t familyId = 0;
    std::string szFamilyName;
    std::string szInviterName;
    int32_t familyLevel = 0;
    int32_t curMemberCnt = 0;
    int32_t captainABLv = 0;
    std::string leaderName;
};

/// One military-house skill as the server last reported it.
struct REFLECTED FamilyMilitarySkillData final : Object {
    int32_t skillId = 0;
    int32_t skillLevel = 0;
    int32_t skillExp = 0;
};

struct REFLECTED HourAndMin {
    int32_t mHour = 0;
    int32_t mMin = 0;
};

/// Where the family scripts hand over the server's answers: the applications and invitations the windows list, the
/// cultivation of the military-house skills, and events, boxes, tips and chat lines.
class REFLECTED FamilyProxy {
public:
    static constexpr std::string_view UINAME = "UIFamily";
    /// Each military skill's level, by skill id.
    static constexpr int32_t FamilyCultivateSkillLevelTaskGroup = 4410;
    static constexpr int32_t FamilyCultivateSkillExpTaskGroup = 4411;

    /// Invitations to the player; the invitation window shortens and clears it.
    static List<Ref<FamilyInvitedData>>& _mData();
    static List<Ref<FamilyApplicationData>>& applications();
    /// Every military skill reported since login, latest state each.
    static Dictionary<int32_t, Ref<FamilyMilitarySkillData>>& mHaveUpgradeSkill();
    /// The skills of the latest cultivation report.
    static Dictionary<int32_t, Ref<FamilyMilitarySkillData>>& rSkillInfoDic();

    static int32_t ApplyFamilyCount();
    /// Raises "FamilyMsg_NotifyApplication".
    static void SetApplyFamilyCount(int32_t count);
    static int32_t InviteFamilyCount();
    /// Raises "FamilyMsg_NotifyInvited".
    static void SetInviteFamilyCount(int32_t count);

    static void ShowApplications(const Ref<LuaTable>& tb);
    static void SetApplicationData(const std::string& key, const Ref<LuaTable>& item);
    static void NotifyApplyFamily();
    static void NotifyFamilyInvite(uint32_t familyId, const std::string& familyName, const std::string& inviteName);
    static void ShowInvite(const Ref<LuaTable>& tbData);
    static void NotifyGroupInvite(int32_t inviterMemberId);
    static HourAndMin SwtichLuaTableToHourAndMin(const Ref<LuaTable>& rTable);
    static void ShowCompeteCityResult(int32_t rCityID, int32_t rResult);
    static void FamilyDataChange();
    static void ExpelGroupMember();
    static void QuitFamily();
    static void PublishAnnouncement(int32_t result);
    static bool UIPageIsOpening();
    static void FamilyPositionChange(int32_t rMemberID, int32_t rPosition);
    static void ShowHistory(const Ref<LuaTable>& obj);
    static void SendFamilyMail();
    static void Donate();
    static void SummonMembers(uint32_t nPlayerId, int32_t nMapId);
    static bool CheckDonateTip();
    static void OnSetBankBonusSuccess();
    static void OnGetBonusSuccess();
    static void OnCultivate(int32_t nSkillId, bool state);
    static void OnShowCultivateInfo(const Ref<LuaTable>& tab);
    static Dictionary<int32_t, Ref<FamilyMilitarySkillData>> InitCultivateInfo(const Ref<LuaTable>& tab);
    static void OnNotifyDonateCount(int32_t cnt);
    static void ShowFamilyUpgradeTime(int32_t rTime);
    static void ShowLordInfoS2c(const Ref<LuaTable>& obj);
    static void ApplyDonateRecord(const Ref<LuaTable>& tbRecords, const Ref<LuaTable>& tbs);
    static void ApplyFamilyExChange(int32_t nExchangeID, int32_t nBuyNum);
    static void ApplyAllCultivateInfoMagic();
    /// At logout: the levels whose attributes were applied, and the skills reported, belong to the role.
    static void OnLogout();
};
