#pragma once

class ArtFolder;

/// Writes everyone who appears in the sample: models and controllers, and the skeletons and parts that actors ask for.
void WriteCast(const ArtFolder& folder);
