#pragma once

class ArtFolder;

/// The white shapes that the combat effects tint.
void WriteEffects(const ArtFolder& folder);
