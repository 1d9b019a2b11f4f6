#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sandbox {

/// A song of the music service's catalogue. Its file is the art generator's, named by the id.
struct SampleSong {
    int32_t id;
    std::string name;
    std::string artist;
    std::string album;
    /// In milliseconds.
    int32_t duration;
    /// Songs of fee class 1 are the client's to leave out.
    int32_t fee;
};

const std::vector<SampleSong>& SampleSongs();

}  // namespace sandbox
