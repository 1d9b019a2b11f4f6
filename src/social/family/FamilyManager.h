#pragma once

#include "base/Bytes.h"
#include "base/Log.h"
#include "base/Marks.h"
#include "core/Singleton.h"

class REFLECTED Family final : public Object {
public:
    /// 0 for none.
    uint32_t Id = 0;

    const std::string& Name() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }

private:
    std::string mName;
};

/// The player's family, and the requests about it.
class REFLECTED FamilyManager final : public Singleton<FamilyManager> {
public:
    Ref<Family> SelfFamily = New<Family>();
    /// The player's membership of `SelfFamily`; 0 when the player is in no family.
    int64_t FamilyMemberId = 0;

    void ShowSelfFamilyInfo() { Unbuilt("FamilyManager::ShowSelfFamilyInfo"); }
    void ShowCultivateInfo(int32_t /*page*/) { Unbuilt("FamilyManager::ShowCultivateInfo"); }
    void ShowDonateInfo() { Unbuilt("FamilyManager::ShowDonateInfo"); }
    void ShowApplications() { Unbuilt("FamilyManager::ShowApplications"); }
    void ShowInvite() { Unbuilt("FamilyManager::ShowInvite"); }
    /// Invites another player into the own family.
    void InvitePlayer(const std::string& /*szTargetPlayerName*/) { Unbuilt("FamilyManager::InvitePlayer"); }
    void Reset() { Unbuilt("FamilyManager::Reset"); }
    /// The display text of a family position.
    static std::string GetFamilyPostionDesc(int32_t /*position*/) {
        Unbuilt("FamilyManager::GetFamilyPostionDesc");
        return "";
    }
    /// The own player's family position.
    int32_t SelfPosition() const {
        Unbuilt("FamilyManager::SelfPosition");
        return 0;
    }

    /// The body of a family record.
    static void OnGameserverProtocol(ByteView) { Unbuilt("FamilyManager::OnGameserverProtocol"); }
};
