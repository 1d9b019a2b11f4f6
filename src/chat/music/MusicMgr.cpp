#include "chat/music/MusicMgr.h"

#include <filesystem>

#include "base/Files.h"
#include "base/Text.h"
#include "engine/platform/Application.h"

MusicMgr& MusicMgr::Instance() {
    static MusicMgr instance;
    return instance;
}

int32_t MusicMgr::IndexInPlayList(int32_t musicId) const {
    return MusicPlayList.FindIndex([&](const MusicInfo& music) { return music.MusicId == musicId; });
}

bool MusicMgr::IsMusicInPlayList(int32_t musicId) const { return IndexInPlayList(musicId) >= 0; }

bool MusicMgr::AddMusicToPlayList(const MusicInfo& music) {
    if (IsMusicInPlayList(music.MusicId) || MusicPlayList.Count() >= PlayListMaxCount) return false;
    MusicPlayList.Add(music);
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
    if (index > 0) Swap(index, index - 1);
}

void MusicMgr::MoveDownMusicInPlayList(int32_t musicId) {
    const int32_t index = IndexInPlayList(musicId);
    if (index >= 0 && index < MusicPlayList.Count() - 1) Swap(index, index + 1);
}

std::string MusicMgr::PlayListPath() {
    return (std::filesystem::path(Application::DataPath()) / MusicInfo::kMusicFolder / PlayListFileName).string();
}

void MusicMgr::LoadPlayList() {
    const std::optional<Bytes> bytes = Files::TryRead(PlayListPath());
    if (!bytes) return;
    MusicPlayList.Clear();
    for (const std::string& line : Text::Split(Text::Replace(AsText(*bytes), "\r", ""), '\n'))
        if (std::optional<MusicInfo> music = MusicInfo::Parse(line)) MusicPlayList.Add(std::move(*music));
}

void MusicMgr::SavePlayList() const {
    std::string text;
    for (const MusicInfo& music : MusicPlayList) text.append(music.ToString()).append("\n");
    Files::WriteText(PlayListPath(), text);
}
