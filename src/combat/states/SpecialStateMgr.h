#pragma once

#include <array>

#include "base/Numbers.h"
#include "combat/states/SpecialState.h"
#include "core/managers/ManagerBasic.h"

/// The table of special states.
class REFLECTED SpecialStateMgr final : public Manager<SpecialStateMgr> {
public:
    bool InitMgr() override;
    void OnLoadConfig(std::string_view config, ByteView data);
    /// Empty when the table has no row for it.
    Ref<SpecialState> GetState(NPC_STATE state) const;

private:
    std::array<Ref<SpecialState>, Underlying(NPC_STATE::emSTATE_ALLNUM)> mSpecialStates;
};
