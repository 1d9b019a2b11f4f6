#pragma once

class ArtFolder;
class SpriteSheet;

/// The rankings' marks in the common atlas: the medals of the first three places, the folding arrows of the ranking
/// menu, and the three colours of a boss's stacked life bars.
void AddRankingSprites(SpriteSheet& sheet);

/// The boss's title card, and the pictures of the two small games: the hidden painting with its cover and brush, and
/// the jigsaw's two pieces.
void WriteRankingPictures(const ArtFolder& folder);
