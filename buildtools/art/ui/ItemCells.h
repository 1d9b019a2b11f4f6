#pragma once

class SpriteSheet;

/// The frames, marks and stars of item cells.
void AddItemCellSprites(SpriteSheet& sheet);
