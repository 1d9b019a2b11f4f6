#pragma once

class ArtFolder;

/// The pieces of the village's fair, which loads as the player nears it.
void WriteFair(const ArtFolder& folder);
