#pragma once

class SpriteSheet;

/// The family boss ranking's marks in the common atlas: the medals of the first three places and the reward chest.
void AddFamilyBossSprites(SpriteSheet& sheet);
