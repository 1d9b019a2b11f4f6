#pragma once

#include <map>

#include "combat/missiles/Missile.h"
#include "core/managers/ManagerBasic.h"

struct MissileGenerateInfo;

/// Owns the missiles in flight and steps them. They outlast a logout: only entering a map clears them.
class MissileManager final : public Manager<MissileManager> {
public:
    bool InitMgr() override;
    /// A missile is removed one tick after it has vanished.
    void LogicUpdate() override;

    void OnConfigLoad(std::string_view /*config*/, ByteView data) { missileSetting->Load(data); }
    Ref<MissileTemplate> GetMissileTemplate(int32_t id) const { return missileSetting->GetMissileTemplate(id); }

    /// Empty when the skill's missile has no template.
    Ref<Missile> Add(const MissileGenerateInfo& record);
    Ref<Missile> GetMissile(uint32_t id) const;
    /// By id, which is the order of their creation.
    const std::map<uint32_t, Ref<Missile>>& Missiles() const { return mDicMissiles; }
    void Remove(uint32_t id);
    void RemoveAll();

private:
    static constexpr uint32_t kFirstId = 100;

    Ref<MissileSetting> missileSetting = New<MissileSetting>();
    std::map<uint32_t, Ref<Missile>> mDicMissiles;  // a `Dictionary` would take too long over each removal
    List<uint32_t> mActiveMissiles;
    List<uint32_t> mRemoveMissiles;
    uint32_t mIDCreater = kFirstId;
};
