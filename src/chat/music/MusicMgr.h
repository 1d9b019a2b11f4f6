#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "assets/SoleComponent.h"
#include "base/Dictionary.h"
#include "base/List.h"
#include "chat/music/MusicInfo.h"

class MusicBase;
class WebRequest;

enum class eMusicPlayState : int32_t { Idle = 0, WaitDownload = 1, Playing = 2, Pause = 3 };

/// The music player: searches a music channel, downloads songs to the device, keeps the play list across runs, and
/// plays songs into the voice channel, so that the channel's other members hear them too.
class MusicMgr final : public SoleComponent<MusicMgr> {
public:
    static constexpr std::string_view MusicSaveFolder = "music";
    static constexpr std::string_view PlayListFileName = "playlist.txt";
    /// The preference that holds the id of the song last started.
    static constexpr std::string_view LastPlayMusicKey = "LastPlayMusicKey";
    static inline int32_t PlayListMaxCount = 100;
    /// What the music service's answers may hold. A search lists a page of songs, and is refused past
    /// `LargestSearchAnswer` bytes; songs past `SearchSongMaxCount` are left out. A song may take `LargestSong` bytes,
    /// over 13 minutes at 320 kbit/s, the highest rate of MP3.
    static inline int64_t LargestSearchAnswer = 2 << 20;
    static inline int32_t SearchSongMaxCount = 100;
    static inline int64_t LargestSong = 32 << 20;
    /// Seconds that a whole search, and a whole download, may take.
    static inline float SearchTimeOut = 10;
    static inline float DownloadTimeOut = 120;

    /// Made on first use, on an object of its own under the root client object.
    static MusicMgr& Instance();

    /// None after a failed search.
    std::optional<List<MusicInfo>> LastSearchMusics;
    /// Playing, paused, waiting for its download, or last played; none before the first.
    std::optional<MusicInfo> CurPlayMusic;
    eMusicPlayState CurPlayState = eMusicPlayState::Idle;
    List<MusicInfo> MusicPlayList;

    void SetMusicChannel(const Ref<MusicBase>& channel);
    Ref<MusicBase> MusicChannel() const { return mMusicChannel; }

    /// The answer comes at a later fixed step, or at the next one when the same search was made before.
    void Search(const std::string& content, int32_t type, int32_t count, int32_t offset);

    /// Resumes the song when it is the paused one.
    void PlayMusic(const MusicInfo& music);
    void PauseMusic();
    void StopMusic();
    /// Forgets the playing song and goes idle, without telling the voice channel.
    void NoticeMusicPlayStop();
    /// The neighbours in the play list, round from the end to the start and back.
    void PlayNextMusic();
    void PlayPreMusic();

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
    /// The songs of a play-list file's text, in its order.
    NOT_REFLECTED static List<MusicInfo> ReadPlayList(std::string_view text);

    /// Queues the song behind those waiting.
    void DownLoadMusic(const MusicInfo& music);

    void OnMusicPlayEnd();
    void OnMusicPlayFailed();
    void OnJoinVoiceChannel(int32_t channel);
    void OnMusicDownload(const MusicInfo& music, bool success);

    /// Whether the list changed since it was last saved.
    bool IsPlayListDirty() const { return mPlayListDirty; }
    /// The songs waiting for their download, the one under way not among them.
    NOT_REFLECTED const List<MusicInfo>& DownloadQueue() const { return mMusicDownloadList; }
    /// The id of the song whose file the voice channel plays or holds paused; 0 when none.
    int32_t CurPlayingMusicId() const { return mCurPlayingMusicId; }

private:
    void OnCreate() override;
    void OnDispose() override;
    void OnFixedStep() override;

    void ProcessSearch();
    void TakeSearchResult(const WebRequest& request);
    void ProcessDownload();
    void FinishDownload();
    void EndDownload(bool success);
    void StartNextDownload();
    void DoPlay(const MusicInfo& music);
    void SetCurMusicPlayState(eMusicPlayState state, bool forced = false);
    void PlayAt(int32_t index);
    bool IsWaitingForDownload(int32_t musicId) const;

    int32_t IndexInPlayList(int32_t musicId) const;
    void Swap(int32_t index, int32_t other);

    Ref<MusicBase> mMusicChannel;
    List<MusicInfo> mMusicDownloadList;
    Dictionary<std::string, List<MusicInfo>> mSearchResultCache;
    bool mNoticeSearchResult = false;
    Ref<WebRequest> mSearchRequest;
    Ref<WebRequest> mDownloadRequest;
    std::optional<MusicInfo> mCurDownLoadMusic;
    bool mPlayListDirty = false;
    int32_t mCurPlayingMusicId = 0;
};
