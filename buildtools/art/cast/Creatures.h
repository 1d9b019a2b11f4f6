#pragma once

#include "art/Model.h"

/// A wild boar, with the clips of a fighter.
Model MakeBoar();

struct HorseLook {
    Palette::Colour coat;
    Palette::Colour mane;
    Palette::Colour blanket;
    bool hasPillion = false;
};

/// A horse that stands and runs. The rider sits on the bone "Seat", and a passenger on "Seat1".
Model MakeHorse(const std::string& name, const HorseLook& look);
/// A pair of beating wings, about the point where they join a back.
Model MakeWings();
/// A fox mask, about the middle of a face.
Model MakeMask();
/// The strongbox cart of an escort, which stands and rolls.
Model MakeCart();
/// A flowering bush that sways, for gathering from.
Model MakeHerb();
