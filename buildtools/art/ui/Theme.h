#pragma once

class ArtFolder;

/// Writes the atlas that all windows share: parchment in lacquered wood, with gold and jade.
void WriteTheme(const ArtFolder& folder);
