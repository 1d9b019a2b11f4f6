#pragma once

#include "art/Model.h"

/// The one skeleton of all people, and the parts that dress it.
namespace Figure {

enum Joint {
    Hips,
    Spine,
    Head,
    UpperArmL,
    ForearmL,
    HandL,
    UpperArmR,
    ForearmR,
    HandR,
    ThighL,
    CalfL,
    ThighR,
    CalfR,
    Back,
    Face,
    Arms,
    HairRoot,
    HairMiddle,
    HairTip,
};

enum class Sex { Male, Female };
enum class Hairdo { Topknot, StrawHat, Buns, Ponytail };
enum class Arm { Sword, Staff };

struct Outfit {
    Palette::Colour robe;
    Palette::Colour trim;
    Palette::Colour sash;
    Palette::Colour trousers;
};

std::vector<Bone> Bones();
/// On foot, and for every action of an actor.
std::vector<Clip> Clips();

Shape MakeHead(Sex sex, Palette::Colour eyes);
/// Make-up is laid on the head from the front.
glm::vec2 FaceUv(glm::vec3 position);
Shape MakeHair(Hairdo hairdo, Palette::Colour colour);
Shape MakeBeard(Palette::Colour colour);
Shape MakeBody(Sex sex, const Outfit& outfit);
Shape MakeWeapon(Arm arm);
/// A load carried on the back by two straps over the shoulders.
Shape MakePack(Palette::Colour load, Palette::Colour straps);

}  // namespace Figure
