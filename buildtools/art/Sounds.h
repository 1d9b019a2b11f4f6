#pragma once

class ArtFolder;

/// Writes the sound effects and a looping tune.
void WriteSounds(const ArtFolder& folder);
