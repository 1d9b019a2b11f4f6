#pragma once

#include <string>
#include <string_view>

#include "base/Ref.h"
#include "core/values/MagicAttrib.h"
#include "proto/WorldEnums.h"

/// One row of the "npc" table, or a copy of it with the combat values of one level.
struct REFLECTED NpcTemplate final : Object {
    std::string szName, szSecondName, npcDes, npcTitle;
    uint8_t byKind = 0;       // an `NpcKind`
    std::string res;          // its row in "npcrestype"
    std::string szClassName;  // how it behaves
    int32_t nBgmId = 0, talkAudioId = 0;
    int32_t nNoBoss = 0;  // 1 marks a boss
    int32_t nDeathFrame = 0;
    int32_t nWalkSpeed = 0, nRunSpeed = 0;
    int32_t nVersionID = 0;
    float nShadowScale = 1;
    std::string szAiParam, szSkillParam, szPropParam;
    std::string szHeadPic, szDialogIcon, szDialogName;

    // As a gathering point
    bool bIsCollection = false;
    bool bIsHide = false;  // there only while a task needs it
    std::string szPortrait, szTipsTitle, szTipsShowName, szPickEffAbName, szPickEffResName;

    bool bPlayIdleState = false;
    bool bIsEmptyNpc = false;  // never a target
    bool bIsHideName = false, bIsHideBlood = false, IsHideBossHead = false, bShowCamp = false;
    bool bHideDamage = false, bHideDanageColor = false, bHideDeadFly = false;
    bool IsImportantNPC = false;  // the last to lose its model
    bool IsQuickTeam = false;
    bool HasTalkTips = false;
    bool IsHurtLimitation = false;  // floating numbers leave its life alone

    // For one level and series
    int32_t nLevel = 0;
    SERIES_TYPE eSeries = SERIES_TYPE::series_none;
    int64_t nLifeMax = 0;
    int32_t nDefend = 0, nAttackRating = 0;
    int32_t nFireResist = 0, nColdResist = 0, nLightResist = 0, nGoldResist = 0, nWoodResist = 0;
    int32_t nGoldDamageBase = 0, nWoodDamageBase = 0, nColdDamageBase = 0, nFireDamageBase = 0, nLightDamageBase = 0;
    int32_t nPhysicsDamageEnhanceV = 0, nMagicDamageEnhanceV = 0, nPhysicsResistV = 0, nMagicResistV = 0;
    MagicAttrib sPhysicDamage;

    Ref<NpcTemplate> Clone() const { return New<NpcTemplate>(*this); }
    /// Asks the scripts for the values of `nLevel` and `eSeries`.
    bool InitNpcLevelData();
    int64_t GetNpcLevelDataFromScript(std::string_view dataName) const;
};
