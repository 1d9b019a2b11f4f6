#pragma once

#include <array>
#include <cstdint>
#include <string_view>

/// The layers that content is laid out on. Templates give them by number.
namespace Layers {

inline constexpr std::array<std::string_view, 32> kNames = [] {
    std::array<std::string_view, 32> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[5] = "UI";
    // Drawn only into the picture that cuts the guide's hole.
    names[6] = "GuideMask";
    names[8] = "Player";
    names[9] = "Npc";
    names[10] = "Scene";
    names[11] = "SceneFly";
    names[12] = "CutScene";
    names[13] = "UIMesh";
    names[14] = "SceneShadow";
    names[15] = "Terrain";
    names[16] = "Widget";
    names[17] = "Widget2";
    names[18] = "Top";
    // 19 to 21 belong to the quality tiers, and 25 to the grid exporter's obstacles.
    names[22] = "ObjHide";
    names[23] = "Animal";
    names[24] = "SceneObjectCulling";
    names[26] = "SceneWaterReflection";
    return names;
}();

/// -1 when no layer has that name.
constexpr int32_t Find(std::string_view name) {
    for (size_t layer = 0; layer < kNames.size(); ++layer)
        if (!name.empty() && kNames[layer] == name) return static_cast<int32_t>(layer);
    return -1;
}

}  // namespace Layers
