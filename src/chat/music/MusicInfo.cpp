/*
 * Works out where a song's file lies and turns songs into play-list lines and back. The path
 * follows from the channel name, id and extension alone, so checking, deleting and saving compute
 * it afresh. ToString and Parse are a pair and must keep the same six fields in the same order.
 */
#include "chat/music/MusicInfo.h"

#include <filesystem>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "engine/platform/Application.h"

namespace {

constexpr char kFieldSeparator = '\t';
constexpr int32_t kFieldCount = 6;

// The parameter is unsigned so that bytes from 0x80 up, the parts of UTF-8 letters, do not count
// as below 0x20.
bool IsUnsafe(unsigned char letter) {
    return letter < 0x20 || letter == 0x7F ||
           std::string_view("/\\:*?\"<>|").find(static_cast<char>(letter)) != std::string_view::npos;
}

/// A text of the play list stays on its own line and in its own field.
std::string OneField(std::string_view text) {
    std::string field(text);
    for (char& letter : field)
        if (letter == '\t' || letter == '\r' || letter == '\n') letter = ' ';
    return field;
}

}  // namespace

std::string SafeFileName(std::string_view name) {
    std::string safe(name);
    for (char& letter : safe)
        if (IsUnsafe(static_cast<unsigned char>(letter))) letter = '_';
    // "a/b:c" has become "a_b_c" by now; an empty name would otherwise add no folder level at all.
    if (safe.empty() || safe == "." || safe == "..") return "_";
    return safe;
}

std::string MusicInfo::FileName() const { return SafeFileName(Format("{0}.{1}", MusicId, MusicExtension)); }

std::string MusicInfo::FilePath() const {
    return (std::filesystem::path(Application::DataPath()) / kMusicFolder / SafeFileName(ChannelName) / FileName())
        .string();
}

// Existence is the whole test, so a partial file must not stand here; MusicMgr downloads to
// `DownloadPath` and renames afterwards.
bool MusicInfo::IsDownloaded() const { return Files::Exists(FilePath()); }

void MusicInfo::DeleteFile() const { Files::Remove(FilePath()); }

void MusicInfo::SaveFile(ByteView bytes) const {
    const std::string path = FilePath();
    Files::Write(path, bytes);
    Log::Info("save file: {0}", path);
}

std::string MusicInfo::ToString() const {
    return Format("{0}\t{1}\t{2}\t{3}\t{4}\t{5}", MusicId, OneField(MusicName), OneField(Artist), OneField(Album),
                  Duration, OneField(ChannelName));
}

std::optional<MusicInfo> MusicInfo::Parse(std::string_view line) {
    const List<std::string> fields = Text::Split(line, kFieldSeparator);
    if (fields.Count() != kFieldCount) return std::nullopt;
    const std::optional<int32_t> id = TryParse<int32_t>(fields[0]);
    const std::optional<int32_t> duration = TryParse<int32_t>(fields[4]);
    if (!id || !duration) return std::nullopt;
    // The line carries neither extension nor type, so a song read back has the defaults, "mp3" and
    // MPEG.
    MusicInfo music;
    music.MusicId = *id;
    music.MusicName = fields[1];
    music.Artist = fields[2];
    music.Album = fields[3];
    music.Duration = *duration;
    music.ChannelName = fields[5];
    return music;
}
