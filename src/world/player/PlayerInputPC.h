#pragma once

#include <array>
#include <string_view>

#include "base/List.h"
#include "base/Marks.h"

/// Turns keyboard and mouse into stick and button messages. The on-screen stick runs it in each frame while it is idle.
class PlayerInputPC {
public:
    /// In the order of `ePlayerInputType`.
    static constexpr std::array<std::string_view, 3> PlayerInputBtn{"Fire1", "Fire2", "Jump"};

    void OnUpdate();
};

/// The names of the three button inputs, in the order of `ePlayerInputType`.
class REFLECTED PlayeInputDefine {
public:
    static List<std::string> playerInputNames() { return {"Attack", "SkillA", "Jump"}; }
    /// As animation parameters.
    static List<int32_t> playerInputNameHashes();
};
