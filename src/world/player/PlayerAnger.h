#pragma once

#include "base/Dictionary.h"
#include "world/player/IPlayerDataProcess.h"

/// The own player's anger forms: with full anger, the anger skill turns it into one for a short time.
/// The scripts apply the forms' bonuses, and only the server ends a transformation.
class PlayerAnger final : public IPlayerDataProcess {
public:
    /// The form that is chosen to fight, if above 0, and its entity template.
    int32_t FightId = 0;
    uint32_t FightNpcId = 0;
    bool IsAnger = false;
    /// In real seconds since start-up; 0 while no transformation runs.
    float AngerEndTime = 0;

    void ProtocolProcess(ByteView body) override;
    void Clear() override { *this = {}; }

    int32_t GetAngerLevel(int32_t AngerId) const { return mAngerLevelDic.GetOr(AngerId); }
    void ApplyStartAnger(bool isBreak);

    /// Requests to the server.
    void ApplyFight(int32_t id);
    void ApplyActivation(uint32_t id);
    void ApplyAngerUpgrade(int32_t AngerId);
    void ApplyWealUpgrade(int32_t AngerId);
    void ApplyWeaponUpgrade(int32_t AngerId);

    /// The bonuses of being transformed.
    void ApplyPower();
    void ClearPower();

private:
    void OnAddAngerInfo(ByteView body);
    void OnActiveAnger(ByteView body);
    void OnGoFight(ByteView body);
    void OnSyncLevel(ByteView body);
    void OnStartAngerSkill(ByteView body);
    void OnEndAngerSkill();
    void SetLevel(int32_t form, int32_t level);
    void Upgrade(int32_t form, int32_t level);
    void BecomeCalm();

    Dictionary<int32_t, int32_t> mAngerLevelDic;
};
