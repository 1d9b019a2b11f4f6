#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/List.h"
#include "chat/music/MusicInfo.h"

enum class eMusicPlayState : int32_t { Idle = 0, WaitDownload = 1, Playing = 2, Pause = 3 };

/// The music player: its play list, kept on the device across runs.
class MusicMgr {
public:
    static constexpr std::string_view PlayListFileName = "playlist.txt";
    static inline int32_t PlayListMaxCount = 100;

    static MusicMgr& Instance();

    MusicInfo CurPlayMusic;
    List<MusicInfo> MusicPlayList;

    /// False when the song is listed already or the list is full.
    bool AddMusicToPlayList(const MusicInfo& music);
    void RemoveMusicFromPlayList(int32_t musicId);
    void MoveUpMusicInPlayList(int32_t musicId);
    void MoveDownMusicInPlayList(int32_t musicId);
    bool IsMusicInPlayList(int32_t musicId) const;

    /// A missing file leaves the list as it is; lines that do not read are skipped.
    void LoadPlayList();
    /// Also when the list is empty, so that songs the player removed do not come back at the next start.
    void SavePlayList() const;
    static std::string PlayListPath();

    /// Whether the list changed since it was last saved.
    bool IsPlayListDirty() const { return mPlayListDirty; }

private:
    int32_t IndexInPlayList(int32_t musicId) const;
    void Swap(int32_t index, int32_t other);

    bool mPlayListDirty = false;
};
