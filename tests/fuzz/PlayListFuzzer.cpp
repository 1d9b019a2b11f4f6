// The input is the play list of the music player.

#include <filesystem>

#include "base/Files.h"
#include "chat/music/MusicMgr.h"
#include "engine/platform/Application.h"
#include "fuzz/Fuzzer.h"

namespace {

void Feed(ByteView input) {
    // The initializer runs on the first input alone, so the path is set before any play list is
    // written; the content path is handed back as it was.
    static const bool placed = [] {
        const std::filesystem::path path = std::filesystem::temp_directory_path() / "wayfarer-play-list-fuzz";
        Application::SetPaths(Application::ContentPath(), path.string());
        return true;
    }();
    (void)placed;
    MusicMgr player;
    // The input must be on disk before LoadPlayList is called.
    Files::Write(MusicMgr::PlayListPath(), input);
    player.LoadPlayList();
    for (const MusicInfo& music : player.MusicPlayList) (void)music.FilePath();
    player.SavePlayList();
}

const Fuzzer kFuzzer("PlayList", Feed);

}  // namespace
