#pragma once

class ArtFolder;

/// The name of the sample's movie in the movie folder.
inline constexpr const char* kSampleMovie = "Dawn";

/// The sample's movie, "Movie/Dawn.mp4" beside the bundles: a sunrise over the hills with a tune as its sound track.
void WriteMovie(const ArtFolder& folder);
