#pragma once

class SpriteSheet;

/// The team's marks in the common atlas: the schools' badges, the captain's banner, the follow and ride marks, and the
/// plus of an empty place.
void AddTeamSprites(SpriteSheet& sheet);
