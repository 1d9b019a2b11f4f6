#pragma once

class ArtFolder;

/// The soft disc that lies under a figure.
void WriteShadows(const ArtFolder& folder);
