#pragma once

#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Ref.h"
#include "items/wardrobe/PlayerWardrobe.h"
#include "world/player/PlayerAnger.h"

class Npc;
struct NavigationPath;

/// The record of a player, around its entity.
class Player final : public Object {
public:
    Ref<Npc> npc;
    int32_t id = 0;
    int32_t curBattlePoint = 0;

    /// The local player's; never empty.
    static Ref<Player>& me() {
        Ref<Player>& player = Immortal<Ref<Player>, Player>();
        if (!player) player = New<Player>();
        return player;
    }

    uint64_t RoleId = 0;
    std::string GetPlayerName() const {
        Unbuilt("Player::GetPlayerName");
        return {};
    }
    std::string GetGuidString() const {
        Unbuilt("Player::GetGuidString");
        return {};
    }
    int32_t GetLevel() const {
        Unbuilt("Player::GetLevel");
        return 1;
    }
    uint32_t GetFactionId() const {
        Unbuilt("Player::GetFactionId");
        return 1;
    }
    int32_t GetSex() const {
        Unbuilt("Player::GetSex");
        return 0;
    }
    int32_t goldMoney() const {
        Unbuilt("Player::goldMoney");
        return 0;
    }
    int32_t vipLevel() const {
        Unbuilt("Player::vipLevel");
        return 0;
    }

    void CachePlayerAutoPath(const NavigationPath& /*path*/) { Unbuilt("Player::CachePlayerAutoPath"); }
    int32_t GetTaskValue(int32_t /*group*/, int32_t /*id*/) const {
        Unbuilt("Player::GetTaskValue");
        return 0;
    }

    Ref<PlayerWardrobe> mWardrobe = New<PlayerWardrobe>();
    Ref<PlayerAnger> mAnger = New<PlayerAnger>();
    void TalkTo(const Ref<Npc>&) { Unbuilt("Player::TalkTo"); }

    uint32_t lastAskCheckDeathFrame = 0;

    void ChangeCurStrength(int32_t) { Unbuilt("Player::ChangeCurStrength"); }
    void ChangeCurDexterity(int32_t) { Unbuilt("Player::ChangeCurDexterity"); }
    void ChangeCurVitality(int32_t) { Unbuilt("Player::ChangeCurVitality"); }
    void ChangeCurEnergy(int32_t) { Unbuilt("Player::ChangeCurEnergy"); }
    void ChangeAngerTime(int32_t) { Unbuilt("Player::ChangeAngerTime"); }
    void ChangeAngerDelta(int32_t) { Unbuilt("Player::ChangeAngerDelta"); }
    void ChangeReplenishAnger(int32_t) { Unbuilt("Player::ChangeReplenishAnger"); }
};
