#pragma once

class ArtFolder;

/// The chat's bubbles, as one atlas, and the frames of its expressions, as loose icons.
void WriteChat(const ArtFolder& folder);
