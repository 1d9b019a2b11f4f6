#pragma once

#include "art/Shape.h"

/// Things that stand on the ground, with their foot at the origin and their front to +z.
namespace Props {

Shape Pine();
Shape LeafyTree(Palette::Colour crown);
Shape Bush();
Shape Rock();
Shape Tuft();
Shape Flower(Palette::Colour petals);
Shape Toadstool();
/// The walls cover `2 * halfSize`.
Shape House(glm::vec2 halfSize, Palette::Colour roof);
Shape Tent();
/// Two posts `kGateHalfWidth` to either side, under a roof.
Shape Gate();
Shape Lantern();
Shape Well();
/// Runs along x, `kFenceLength` long.
Shape Fence();
/// Its top is at `kPodiumHeight`.
Shape Podium();

constexpr float kGateHalfWidth = 2.6f;
constexpr float kFenceLength = 3;
constexpr float kPodiumHeight = 0.3f;

}  // namespace Props
