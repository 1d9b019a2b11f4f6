#pragma once

class ArtFolder;

/// Writes the models of the two maps and of the role stage.
void WriteMaps(const ArtFolder& folder);
