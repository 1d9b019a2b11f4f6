#pragma once

class ArtFolder;

/// The white shapes and glyphs that the effects tint.
void WriteEffects(const ArtFolder& folder);
