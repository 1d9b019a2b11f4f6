#pragma once

class ArtFolder;
class SpriteSheet;

/// The sample's one picture title, as a sprite for the plates.
void AddTitlePicture(SpriteSheet& sheet);

/// That picture for windows, and the frames of the emote.
void WriteTitles(const ArtFolder& folder);
