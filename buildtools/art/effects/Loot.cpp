/*
 * Builds two low-poly models of dropped goods and writes each as a binary glTF, then writes seven
 * small JSON templates that differ only in the start colour they override on one shared beam
 * template.
 */
#include "art/effects/Loot.h"

#include <array>

#include "art/ArtFolder.h"
#include "art/Model.h"

using namespace Palette;

namespace {

Shape Pouch() {
    Shape pouch;
    pouch.Loft(7, {{{0, -0.08f, 0}, {0.18f, 0.18f}, kRed},
                   {{0, 0.1f, 0}, {0.3f, 0.3f}, kRed},
                   {{0, 0.3f, 0}, {0.22f, 0.22f}, kRed},
                   {{0, 0.38f, 0}, {0.09f, 0.09f}, kGold},
                   {{0, 0.44f, 0}, {0.09f, 0.09f}, kRed},
                   {{0, 0.56f, 0}, {0.19f, 0.19f}, kWine}});
    return pouch;
}

Shape Coins() {
    Shape coin;
    coin.Loft(8, {{{0, 0, 0}, {0.16f, 0.16f}, kAmber},
                  {{0, 0.05f, 0}, {0.16f, 0.16f}, kGold},
                  {{0, 0.06f, 0}, {0.13f, 0.13f}, kGold}});
    Shape heap;
    // Each coin is 0.06 thick, and the places rise in steps of 0.06 from -0.08 to 0.1, so the
    // upper three stack on one another above the bottom ring of three.
    for (const glm::vec3& place : {glm::vec3(0.17f, -0.08f, 0),
                                   {-0.1f, -0.08f, 0.15f},
                                   {-0.1f, -0.08f, -0.15f},
                                   {0.03f, -0.02f, 0},
                                   {0, 0.04f, 0.03f},
                                   {0.02f, 0.1f, -0.02f}})
        heap.Add(coin, Placement(place));
    return heap;
}

}  // namespace

void WriteLoot(const ArtFolder& folder) {
    for (const auto& [name, shape] : {std::pair<std::string, Shape>{"Pouch", Pouch()}, {"Coins", Coins()}})
        folder.Write("models/" + name + ".glb",
                     Model{.name = name, .props = {{.name = "Shape", .shape = shape}}}.Encode());

    constexpr std::array kQualityColours{"#FFFFFF", "#5FE06A", "#4FA8FF", "#C070FF", "#FF9A30", "#FF4A40", "#FFD84A"};
    for (size_t index = 0; index < kQualityColours.size(); ++index) {
        nlohmann::json beam = {{"template", "effects/objaction/Beam.template"}};
        // Indexing a missing key creates it, so the nested objects need no setting up.
        beam["overrides"]["Rays"]["ParticleSystem"]["startColor"] = kQualityColours[index];
        // The position in the array becomes the file's suffix, so order matters: index 1 writes
        // guangshu1 in #5FE06A, and a colour inserted earlier would shift the later ones.
        folder.Write("effects/objaction/guangshu" + std::to_string(index) + ".template", beam.dump(2) + "\n");
    }
}
