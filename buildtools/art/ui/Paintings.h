#pragma once

class ArtFolder;

/// The landscapes behind the loading screen, and the game's emblem.
void WritePaintings(const ArtFolder& folder);
