/*
 * Offers three table loaders that each take a name and the bytes; none of them reads its
 * arguments, and each only passes its own name to Unbuilt.
 */
#pragma once

#include "base/Log.h"
#include "core/Singleton.h"
#include "data/TableHandler.h"

/// The tables of the lock-monster tower.
class LockMonsterTowerSetting final : public Singleton<LockMonsterTowerSetting> {
public:
    void LoadDailyConfig(std::string_view, ByteView) { Unbuilt("LockMonsterTowerSetting::LoadDailyConfig"); }
    void LoadMonsterDefine(std::string_view, ByteView) { Unbuilt("LockMonsterTowerSetting::LoadMonsterDefine"); }
    void LoadMissionConfig(std::string_view, ByteView) { Unbuilt("LockMonsterTowerSetting::LoadMissionConfig"); }
};
