#pragma once

class ArtFolder;

/// The songs of the sandbox's music service, as MP3 files under "sandbox/music", named by their ids.
void WriteMusic(const ArtFolder& folder);
