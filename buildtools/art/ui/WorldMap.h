#pragma once

class ArtFolder;
class SpriteSheet;

/// The marks of the world map in the common atlas: the player, teammates, NPCs, bosses, teleporters, camp officials
/// and the dots of a walked path.
void AddWorldMapSprites(SpriteSheet& sheet);

/// The camps' pages and seals of the world map, in "minimap/".
void WriteWorldMap(const ArtFolder& folder);
