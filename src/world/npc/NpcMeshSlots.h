#pragma once

#include <algorithm>
#include <array>

#include "actors/Actor.h"
#include "actors/ActorDefine.h"

/// A part of an appearance that is a model of its own, and the actor's slot for it.
struct ExtraMeshSlot {
    ePlayerActorEquipPart part;
    Actor::eMeshType mesh;
};

inline constexpr std::array<ExtraMeshSlot, 4> kExtraMeshSlots{{
    {ePlayerActorEquipPart::Horse, Actor::eMeshType::RideMesh},
    {ePlayerActorEquipPart::Back, Actor::eMeshType::WingMesh},
    {ePlayerActorEquipPart::Coat, Actor::eMeshType::HugMesh},
    {ePlayerActorEquipPart::Mask, Actor::eMeshType::MaskMesh},
}};

/// Null for a piece of the body.
constexpr const ExtraMeshSlot* FindExtraMeshSlot(ePlayerActorEquipPart part) {
    const auto found = std::ranges::find(kExtraMeshSlots, part, &ExtraMeshSlot::part);
    return found == kExtraMeshSlots.end() ? nullptr : found;
}

/// The slot's bit in `Npc::meshOptimize`.
constexpr int32_t MeshBit(Actor::eMeshType mesh) { return 1 << static_cast<int32_t>(mesh); }
