#pragma once

class ArtFolder;

/// Writes the pictures of the story's windows: the narration of the forest gate that the storyteller's tale shows,
/// written in columns as by a brush, the chapter window's targets and icons, and the scratch card with its cover, brush
/// and prizes.
void WriteStory(const ArtFolder& folder);
