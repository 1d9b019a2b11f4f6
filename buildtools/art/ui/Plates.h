#pragma once

class ArtFolder;
class SpriteSheet;

/// The white glow behind a title, which both the plates' atlas and the common one have.
void AddTitleGlow(SpriteSheet& sheet);

/// The life bars, badges and title ornaments above heads.
void WritePlates(const ArtFolder& folder);
