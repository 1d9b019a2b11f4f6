/*
 * Runs the music player from the fixed step: requests are started and their ends noticed by
 * polling, one search and one download at a time. Playing a song that is not on the device queues
 * its download, and the finished download leads back into DoPlay if the song is still the chosen
 * one. Changes to the play list and to the search result set flags, which the fixed step turns
 * into one save and one broadcast. Play states are broadcast at once, through
 * SetCurMusicPlayState.
 */
#include "chat/music/MusicMgr.h"

#include <filesystem>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "chat/ChatEvents.h"
#include "chat/VoiceManager.h"
#include "chat/music/MusicBase.h"
#include "chat/music/OnlineMusicChannel.h"
#include "core/defines/ClientHooks.h"
#include "data/StringsMgr.h"
#include "engine/audio/AudioClip.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Preferences.h"
#include "engine/web/WebRequest.h"
#include "ui/UIManager.h"

namespace Key = MessengerKeyDefine;

namespace {

/// Whether the file holds a song, read on the download's own thread: a whole song takes longer to decode than a
/// frame lasts.
std::any IsSoundFile(const std::string& path) {
    const std::optional<Bytes> bytes = Files::TryRead(path);
    // The result is a plain bool, also when the file cannot be read; FinishDownload casts the
    // parsed value to exactly that type.
    return bytes && AudioClip::IsSound(AsText(*bytes));
}

}  // namespace

MusicMgr& MusicMgr::Instance() {
    if (!Exists()) SceneObject::Create("MusicMgr", Hooks().root()->Owner())->AddComponent<MusicMgr>();
    return SoleComponent<MusicMgr>::Instance();
}

// ---- Life

void MusicMgr::OnCreate() {
    SoleComponent<MusicMgr>::OnCreate();
    // The list must be loaded before the last song's id is looked up in it below.
    LoadPlayList();
    mMusicChannel = OnlineMusicChannel::Instance();
    if (!MusicPlayList.IsEmpty()) {
        const int32_t last = Preferences::GetInt(std::string(LastPlayMusicKey), 0);
        const int32_t index = IndexInPlayList(last);
        // The last song is only chosen, not started: the state stays Idle. If it has left the
        // list, the first song takes its place.
        CurPlayMusic = MusicPlayList[index >= 0 ? index : 0];
    }
    Messenger<>::AddListener(Key::Key_VoiceMusicPlayEnd, {this, &MusicMgr::OnMusicPlayEnd});
    Messenger<>::AddListener(Key::Key_VoiceMusicPlayFailed, {this, &MusicMgr::OnMusicPlayFailed});
    Messenger<int32_t>::AddListener(Key::Key_JoinVoiceChannel, {this, &MusicMgr::OnJoinVoiceChannel});
}

// Takes back the same three listeners that OnCreate added; keep the two in step, or a message
// would reach a disposed object.
void MusicMgr::OnDispose() {
    Messenger<>::RemoveListener(Key::Key_VoiceMusicPlayEnd, {this, &MusicMgr::OnMusicPlayEnd});
    Messenger<>::RemoveListener(Key::Key_VoiceMusicPlayFailed, {this, &MusicMgr::OnMusicPlayFailed});
    Messenger<int32_t>::RemoveListener(Key::Key_JoinVoiceChannel, {this, &MusicMgr::OnJoinVoiceChannel});
}

void MusicMgr::OnFixedStep() {
    // The search is processed before its flag is read, so an answer is announced in the step that
    // finds it.
    ProcessSearch();
    ProcessDownload();
    if (std::exchange(mNoticeSearchResult, false)) Messenger<>::Broadcast(Key::Key_MusicSearchResult);
    // The flag is cleared before the broadcast, so a listener that changes the list marks it again
    // for the next step. Several changes between two steps cost one save.
    if (std::exchange(mPlayListDirty, false)) {
        SavePlayList();
        Messenger<>::Broadcast(Key::Key_MusicPlayListUpdated);
    }
}

void MusicMgr::SetMusicChannel(const Ref<MusicBase>& channel) { mMusicChannel = channel; }

// ---- Searching

void MusicMgr::Search(const std::string& content, int32_t type, int32_t count, int32_t offset) {
    if (!mMusicChannel) return;
    const Ref<WebRequest> request = mMusicChannel->GetSearchRequest(content, type, count, offset);
    if (!request) {
        Log::Error("create search request failed");
        return;
    }
    // Only the latest search is answered, also when the cache answers it: an earlier one that came later would show
    // what the player no longer looks for.
    if (mSearchRequest) std::exchange(mSearchRequest, nullptr)->Abort();
    // The key is the request's whole address, so the same text with another offset is another
    // entry if the channel puts the offset into the address. A hit drops the new request unsent.
    if (const List<MusicInfo>* cached = mSearchResultCache.Find(request->Url())) {
        LastSearchMusics = *cached;
        mNoticeSearchResult = true;
        return;
    }
    request->SetMaxBytes(LargestSearchAnswer);
    request->SetTimeOut(SearchTimeOut);
    // The limits have to be set before this, since sending starts the request.
    mSearchRequest = request->Send();
}

void MusicMgr::ProcessSearch() {
    if (!mSearchRequest || !mSearchRequest->IsDone()) return;
    const Ref<WebRequest> request = std::exchange(mSearchRequest, nullptr);
    // Failures are announced too; listeners tell them by `LastSearchMusics` holding no list,
    // whereas a search that found nothing holds an empty one.
    mNoticeSearchResult = true;
    if (!request->Succeeded()) {
        LastSearchMusics.reset();
        Log::Error("search({0}) error:{1}", request->Url(), request->Error());
        return;
    }
    TakeSearchResult(*request);
    // TakeSearchResult has just set the list, so it can be dereferenced. What is stored is the
    // shortened list, and a failed search is not stored, so asking again sends it again.
    mSearchResultCache.Set(request->Url(), *LastSearchMusics);
}

void MusicMgr::TakeSearchResult(const WebRequest& request) {
    // A channel that reads its answers on the request's thread has done so already; of those, only the songs shown
    // are copied here.
    const auto* parsed = std::any_cast<List<MusicInfo>>(&request.Parsed());
    const List<MusicInfo> read = parsed ? List<MusicInfo>() : mMusicChannel->ParseSearchResult(request.Content());
    // A reference to whichever list exists, which spares copying a long answer that is cut down
    // below.
    const List<MusicInfo>& musics = parsed ? *parsed : read;
    const int32_t count = musics.Count();
    if (count > SearchSongMaxCount)
        Log::Warning("A search answer lists {0} songs; only the first {1} are shown", count, SearchSongMaxCount);
    List<MusicInfo> shown;
    // With a limit of 100, an answer of 130 songs gives 100 and one of 30 gives 30; the minimum is
    // needed because `first` may not ask for more than the span holds.
    shown.AddRange(musics.Span().first(std::min(count, SearchSongMaxCount)));
    LastSearchMusics = std::move(shown);
}

// ---- Downloads

void MusicMgr::DownLoadMusic(const MusicInfo& music) { mMusicDownloadList.Add(music); }

// Looks at the song under way as well as the queue, since StartNextDownload takes a song out of
// the queue before sending its request.
bool MusicMgr::IsWaitingForDownload(int32_t musicId) const {
    const auto isSong = [musicId](const MusicInfo& music) { return music.MusicId == musicId; };
    return (mDownloadRequest && mCurDownLoadMusic && isSong(*mCurDownLoadMusic)) ||
           mMusicDownloadList.FindIndex(isSong) >= 0;
}

void MusicMgr::ProcessDownload() {
    // Finishing comes first, so the next song in the queue can start in the same step.
    if (mDownloadRequest && mDownloadRequest->IsDone()) FinishDownload();
    if (!mDownloadRequest) StartNextDownload();
}

void MusicMgr::FinishDownload() {
    // Set whenever `mDownloadRequest` is. The reference dies in EndDownload, which empties the
    // field, so each path makes that call its last act.
    const MusicInfo& music = *mCurDownLoadMusic;
    const std::string downloaded = music.DownloadPath();
    if (!mDownloadRequest->Succeeded()) {
        Log::Error("download({0}) error:{1}", mDownloadRequest->Url(), mDownloadRequest->Error());
        Files::Remove(downloaded);
        return EndDownload(false);
    }
    // The cast gives null when the parsed value is no bool, which counts as not a song.
    const auto* isSound = std::any_cast<bool>(&mDownloadRequest->Parsed());
    if (!isSound || !*isSound) {
        Log::Error("download content not a {0} file", music.MusicExtension);
        Files::Remove(downloaded);
        return EndDownload(false);
    }
    try {
        // Both names lie in the same folder, so this moves no bytes; the song counts as downloaded
        // from here on.
        std::filesystem::rename(downloaded, music.FilePath());
        Log::Info("save file: {0}", music.FilePath());
    } catch (const std::exception& error) {
        // A full disk must not leave the song waiting for ever.
        Log::Error("save file {0} failed: {1}", music.FilePath(), error.what());
        Files::Remove(downloaded);
        return EndDownload(false);
    }
    EndDownload(true);
}

void MusicMgr::EndDownload(bool success) {
    // Both fields are emptied before the outcome is handled, because OnMusicDownload can reach
    // DoPlay, which asks IsWaitingForDownload and would otherwise find this finished download.
    mDownloadRequest = nullptr;
    OnMusicDownload(*std::exchange(mCurDownLoadMusic, std::nullopt), success);
}

void MusicMgr::StartNextDownload() {
    if (mMusicDownloadList.IsEmpty() || !mMusicChannel) return;
    // A copy, since the next line removes the element.
    const MusicInfo music = mMusicDownloadList[0];
    mMusicDownloadList.RemoveAt(0);
    const Ref<WebRequest> request = mMusicChannel->GetDownloadRequest(music);
    if (!request) {
        Log::Error("create download url failed");
        return;
    }
    request->SetMaxBytes(LargestSong);
    request->SetTimeOut(DownloadTimeOut);
    // The path is captured by value because the parser runs later, on another thread. It reads the
    // file and ignores the bytes it is handed, as the answer was written to disk.
    request->SetParser([path = music.DownloadPath()](const Bytes&) { return IsSoundFile(path); });
    mCurDownLoadMusic = music;
    mDownloadRequest = request->Send();
}

void MusicMgr::OnMusicDownload(const MusicInfo& music, bool success) {
    if (!success) {
        UIManager::PushScreenTip(StringsMgr::Get("VoiceMusicDownloadFailed", music.MusicName));
        return;
    }
    // A song downloaded while another is chosen stays silent, and one paused while it waited stays
    // paused.
    if (CurPlayMusic && CurPlayMusic->MusicId == music.MusicId && CurPlayState != eMusicPlayState::Pause)
        DoPlay(*CurPlayMusic);
}

// ---- Playing

void MusicMgr::PlayMusic(const MusicInfo& music) {
    const bool isCurrent = CurPlayMusic && CurPlayMusic->MusicId == music.MusicId;
    if (isCurrent && CurPlayState == eMusicPlayState::Playing) return;
    // The id check tells a song paused in the middle from one paused while waiting for its
    // download. The first has something to resume in the voice channel; the second goes through
    // DoPlay.
    if (isCurrent && CurPlayState == eMusicPlayState::Pause && music.MusicId == mCurPlayingMusicId) {
        SetCurMusicPlayState(eMusicPlayState::Playing);
        VoiceManager::Instance().PauseBackgroundMusic(false);
        return;
    }
    DoPlay(music);
}

void MusicMgr::DoPlay(const MusicInfo& music) {
    VoiceManager::Instance().StopBackgroundMusic();
    // Compared before `CurPlayMusic` is overwritten. If song 5 waits and song 9 is chosen and must
    // wait too, the state stays WaitDownload, and only this flag gets the change broadcast.
    const bool forced = !CurPlayMusic || CurPlayMusic->MusicId != music.MusicId;
    CurPlayMusic = music;
    Preferences::SetInt(std::string(LastPlayMusicKey), music.MusicId);
    if (!music.IsDownloaded()) {
        // Another song that now waits is announced too, so that the windows show which one it is.
        const bool isWaiting = IsWaitingForDownload(music.MusicId);
        SetCurMusicPlayState(eMusicPlayState::WaitDownload, forced);
        // Choosing a waiting song again does not queue it twice. OnMusicDownload calls DoPlay
        // again when the file is there.
        if (!isWaiting) DownLoadMusic(music);
        return;
    }
    // Set before the broadcast, so that listeners already read the new id.
    mCurPlayingMusicId = music.MusicId;
    SetCurMusicPlayState(eMusicPlayState::Playing, forced);
    // A song that does not start ends the same way as one whose failure the voice channel reports
    // later: with a tip and the Idle state.
    if (!VoiceManager::Instance().PlayBackgroundMusic(music.FilePath())) OnMusicPlayFailed();
}

// Broadcasts on a change of state, or in any case when `forced`. The state is stored first, so
// listeners that read `CurPlayState` see the new one.
void MusicMgr::SetCurMusicPlayState(eMusicPlayState state, bool forced) {
    if (state == CurPlayState && !forced) return;
    CurPlayState = state;
    Messenger<int32_t>::Broadcast(Key::Key_VoiceMusicPlayState, static_cast<int32_t>(state));
}

void MusicMgr::PauseMusic() {
    if (CurPlayState == eMusicPlayState::Playing) {
        SetCurMusicPlayState(eMusicPlayState::Pause);
        VoiceManager::Instance().PauseBackgroundMusic(true);
    } else if (CurPlayState == eMusicPlayState::WaitDownload) {
        // Nothing sounds yet, so the voice channel is not told. The download goes on, and the
        // Pause state keeps OnMusicDownload from starting the song.
        SetCurMusicPlayState(eMusicPlayState::Pause);
    }
}

void MusicMgr::StopMusic() {
    VoiceManager::Instance().StopBackgroundMusic();
    mCurPlayingMusicId = 0;
    SetCurMusicPlayState(eMusicPlayState::Idle);
}

void MusicMgr::NoticeMusicPlayStop() {
    mCurPlayingMusicId = 0;
    SetCurMusicPlayState(eMusicPlayState::Idle);
}

void MusicMgr::OnJoinVoiceChannel(int32_t channel) {
    if (channel == 0) StopMusic();
}

void MusicMgr::OnMusicPlayEnd() {
    if (!CurPlayMusic || IsMusicInPlayList(CurPlayMusic->MusicId)) {
        // Going idle first matters for a list of one song: the next song is then the same one, and
        // PlayMusic ignores a current song that is still Playing.
        SetCurMusicPlayState(eMusicPlayState::Idle);
        PlayNextMusic();
        return;
    }
    // A song played from outside the list, such as a search result, ends here with no successor.
    mCurPlayingMusicId = 0;
    SetCurMusicPlayState(eMusicPlayState::Idle);
}

void MusicMgr::OnMusicPlayFailed() {
    if (CurPlayMusic)
        UIManager::PushScreenTip(StringsMgr::Get("VoiceMusicPlayFaild", CurPlayMusic->Artist, CurPlayMusic->MusicName));
    // `CurPlayMusic` is kept, so the same song can be tried again.
    mCurPlayingMusicId = 0;
    SetCurMusicPlayState(eMusicPlayState::Idle);
}

// The index must lie within the list; the callers check or wrap it.
void MusicMgr::PlayAt(int32_t index) { PlayMusic(MusicPlayList[index]); }

void MusicMgr::PlayNextMusic() {
    const int32_t count = MusicPlayList.Count();
    if (!CurPlayMusic) {
        if (count > 0) PlayAt(0);
        return;
    }
    const int32_t index = IndexInPlayList(CurPlayMusic->MusicId);
    // In a list of 3, index 2 gives (2 + 1) % 3 = 0. A found index means the list is not empty, so
    // there is no division by zero; a current song outside the list has no neighbour and nothing
    // happens.
    if (index >= 0) PlayAt((index + 1) % count);
}

void MusicMgr::PlayPreMusic() {
    const int32_t count = MusicPlayList.Count();
    if (!CurPlayMusic) {
        if (count > 0) PlayAt(count - 1);
        return;
    }
    const int32_t index = IndexInPlayList(CurPlayMusic->MusicId);
    // The count is added because the remainder of a negative number is negative in C++: index 0 of
    // 3 gives (0 + 3 - 1) % 3 = 2, not -1.
    if (index >= 0) PlayAt((index + count - 1) % count);
}

// ---- The play list

int32_t MusicMgr::IndexInPlayList(int32_t musicId) const {
    return MusicPlayList.FindIndex([&](const MusicInfo& music) { return music.MusicId == musicId; });
}

bool MusicMgr::IsMusicInPlayList(int32_t musicId) const { return IndexInPlayList(musicId) >= 0; }

bool MusicMgr::AddMusicToPlayList(const MusicInfo& music) {
    // Refusing a listed id keeps lookups by id unambiguous for the moves, the removal and the
    // neighbours.
    if (IsMusicInPlayList(music.MusicId) || MusicPlayList.Count() >= PlayListMaxCount) return false;
    MusicPlayList.Add(music);
    // The file is written at the next fixed step, not here.
    mPlayListDirty = true;
    return true;
}

void MusicMgr::RemoveMusicFromPlayList(int32_t musicId) {
    const int32_t index = IndexInPlayList(musicId);
    if (index < 0) return;
    MusicPlayList.RemoveAt(index);
    mPlayListDirty = true;
}

void MusicMgr::Swap(int32_t index, int32_t other) {
    std::swap(MusicPlayList[index], MusicPlayList[other]);
    mPlayListDirty = true;
}

void MusicMgr::MoveUpMusicInPlayList(int32_t musicId) {
    const int32_t index = IndexInPlayList(musicId);
    // Leaves out both the first song, at 0, and a song that is not listed, below 0.
    if (index > 0) Swap(index, index - 1);
}

void MusicMgr::MoveDownMusicInPlayList(int32_t musicId) {
    const int32_t index = IndexInPlayList(musicId);
    // In a list of 3, index 2 is the last and stays, while index 1 changes places with 2.
    if (index >= 0 && index < MusicPlayList.Count() - 1) Swap(index, index + 1);
}

std::string MusicMgr::PlayListPath() {
    return (std::filesystem::path(Application::DataPath()) / MusicSaveFolder / PlayListFileName).string();
}

void MusicMgr::LoadPlayList() {
    const std::optional<Bytes> bytes = Files::TryRead(PlayListPath());
    if (!bytes) return;
    // Replaces the whole list and does not mark it dirty, as it now matches what the file gave.
    MusicPlayList = ReadPlayList(AsText(*bytes));
}

List<MusicInfo> MusicMgr::ReadPlayList(std::string_view text) {
    List<MusicInfo> musics;
    // Without removing "\r", a file with Windows line ends would leave one at the end of each
    // channel name. An empty piece after the last line break has no six fields, so Parse refuses
    // it.
    for (const std::string& line : Text::Split(Text::Replace(text, "\r", ""), '\n'))
        if (std::optional<MusicInfo> music = MusicInfo::Parse(line)) musics.Add(std::move(*music));
    return musics;
}

void MusicMgr::SavePlayList() const {
    std::string text;
    for (const MusicInfo& music : MusicPlayList) text.append(music.ToString()).append("\n");
    Files::WriteText(PlayListPath(), text);
}
