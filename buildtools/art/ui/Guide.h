#pragma once

class ArtFolder;

/// Writes the pictures of the newbie guide: the rings round a control, the finger, the text box and its speaker.
void WriteGuide(const ArtFolder& folder);
