#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/Bytes.h"
#include "base/Marks.h"

/// How a downloaded song is decoded.
enum class AudioType : int32_t { Unknown, MPEG };

/// One song of a music channel. Songs are the same song when their ids are equal.
class REFLECTED MusicInfo {
public:
    int32_t MusicId = 0;
    std::string MusicName;
    std::string Artist;
    std::string Album;
    int32_t Duration = 0;
    /// Also the folder of the song's file.
    std::string ChannelName;
    std::string MusicExtension = "mp3";
    AudioType MusicType = AudioType::MPEG;

    NOT_REFLECTED static constexpr std::string_view kMusicFolder = "music";

    /// The id with the extension, made safe to be a file name.
    std::string FileName() const;
    /// Beneath the data folder: "music", the channel's folder, then the file name.
    std::string FilePath() const;
    /// Where a download of the song goes until it is known to be a song, beside `FilePath`.
    std::string DownloadPath() const { return FilePath() + ".download"; }
    bool IsDownloaded() const;
    void DeleteFile() const;
    void SaveFile(ByteView bytes) const;

    /// One line of the play list: id, title, artist, album, duration and channel, between tabs. Tabs and line
    /// breaks inside the texts become spaces, so that the line reads back as it was meant.
    std::string ToString() const;
    /// Nothing unless the line holds exactly six fields with a numeric id and duration.
    static std::optional<MusicInfo> Parse(std::string_view line);

    bool operator==(const MusicInfo& other) const { return MusicId == other.MusicId; }
};

/// A name from a music service that can stand as one file or folder name: separators, control characters and the
/// names "." and ".." cannot lead a path elsewhere.
std::string SafeFileName(std::string_view name);
