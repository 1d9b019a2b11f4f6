/*
 * Gives the scene's layers as compile-time numbers, and the same layers as bit masks. Each number
 * is looked up by the layer's name, and each mask is made from such a number, so the names are the
 * single place that ties both to the layer table. Code that takes a layer needs the number, while
 * code that tests several layers at once needs the mask.
 */
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"

/// The numbers of the named layers.
class TagsLayers final : public Component {
public:
    // A constexpr member makes the compiler do the lookup, so nothing is searched at run time. The
    // text must match the layer's name in the table.
    static constexpr int32_t Default = Layers::Find("Default");
    static constexpr int32_t UI = Layers::Find("UI");
    static constexpr int32_t Player = Layers::Find("Player");
    static constexpr int32_t Npc = Layers::Find("Npc");
    static constexpr int32_t Scene = Layers::Find("Scene");
    static constexpr int32_t SceneFly = Layers::Find("SceneFly");
    static constexpr int32_t CutScene = Layers::Find("CutScene");
    // The one constant whose name differs from that of its layer.
    static constexpr int32_t Vfx = Layers::Find("TransparentFX");
    static constexpr int32_t UIMesh = Layers::Find("UIMesh");
    static constexpr int32_t SceneShadow = Layers::Find("SceneShadow");
    static constexpr int32_t Terrain = Layers::Find("Terrain");
    static constexpr int32_t Widget = Layers::Find("Widget");
    static constexpr int32_t Widget2 = Layers::Find("Widget2");
    static constexpr int32_t Top = Layers::Find("Top");
    static constexpr int32_t ObjHide = Layers::Find("ObjHide");
    static constexpr int32_t Animal = Layers::Find("Animal");
    static constexpr int32_t SceneObjectCulling = Layers::Find("SceneObjectCulling");
    static constexpr int32_t SceneWaterReflection = Layers::Find("SceneWaterReflection");
};

/// The mask of one layer; that of a missing layer is the last bit.
constexpr int32_t MaskOfLayer(int32_t layer) { return static_cast<int32_t>(1u << (layer & 31)); }

// Masks can be joined with a bitwise or. Layer 5 gives 32, and a layer of -1 is first cut to 31
// and gives the sign bit, a negative number; so test a masked value against 0 with != and not with
// >.
struct REFLECTED LayerMasks {
    static constexpr int32_t UI = MaskOfLayer(TagsLayers::UI);
    static constexpr int32_t Player = MaskOfLayer(TagsLayers::Player);
    static constexpr int32_t Npc = MaskOfLayer(TagsLayers::Npc);
    // Covers three layers, and so is wider than TagsLayers::Scene. SceneFly is not among them and
    // has to be added where it is wanted.
    static constexpr int32_t Scene =
        MaskOfLayer(TagsLayers::Scene) | MaskOfLayer(TagsLayers::SceneShadow) | MaskOfLayer(TagsLayers::Terrain);
    static constexpr int32_t SceneFly = MaskOfLayer(TagsLayers::SceneFly);
    static constexpr int32_t CutScene = MaskOfLayer(TagsLayers::CutScene);
    static constexpr int32_t Vfx = MaskOfLayer(TagsLayers::Vfx);
    static constexpr int32_t UIMesh = MaskOfLayer(TagsLayers::UIMesh);
    static constexpr int32_t Widget = MaskOfLayer(TagsLayers::Widget);
    static constexpr int32_t Widget2 = MaskOfLayer(TagsLayers::Widget2);
    static constexpr int32_t Top = MaskOfLayer(TagsLayers::Top);
    static constexpr int32_t ObjHide = MaskOfLayer(TagsLayers::ObjHide);
    static constexpr int32_t Animal = MaskOfLayer(TagsLayers::Animal);
    static constexpr int32_t SceneObjectCulling = MaskOfLayer(TagsLayers::SceneObjectCulling);
    static constexpr int32_t SceneWaterReflection = MaskOfLayer(TagsLayers::SceneWaterReflection);
};
