#pragma once

class ArtFolder;

/// The layers of make-up, and the square on which the face compositor draws each.
void WriteMakeUp(const ArtFolder& folder);
