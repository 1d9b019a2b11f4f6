#pragma once

#include "app/ManagerBasic.h"
#include "base/Log.h"
#include "data/TableHandler.h"

/// The missiles in flight.
class MissileManager final : public Manager<MissileManager> {
public:
    void OnConfigLoad(std::string_view, ByteView) { Unbuilt("MissileManager::OnConfigLoad"); }
};
