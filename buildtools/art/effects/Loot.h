#pragma once

class ArtFolder;

/// The models of drops, and the beam that stands over a drop of each quality.
void WriteLoot(const ArtFolder& folder);
