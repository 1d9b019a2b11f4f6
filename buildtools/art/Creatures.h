#pragma once

#include "Model.h"

/// A wild boar, with the clips of a fighter.
Model MakeBoar();
/// A horse that stands and runs. The rider sits on the bone "Seat", passengers on "Seat0" and "Seat1".
Model MakeHorse();
/// A pair of beating wings, about the point where they join a back.
Model MakeWings();
/// A fox mask, about the middle of a face.
Model MakeMask();
