#pragma once

#include <cstdint>
#include <string>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"
#include "chat/music/MusicInfo.h"

class WebRequest;

/// A source of songs: how to search it, how to download a song, and how to read its search answers.
class REFLECTED MusicBase : public Object {
public:
    /// A GET request not yet sent, or none when this channel cannot make one.
    virtual Ref<WebRequest> GetSearchRequest(const std::string& searchContent, int32_t searchType, int32_t searchCount,
                                             int32_t searchIndexOffset) = 0;
    virtual List<MusicInfo> ParseSearchResult(ByteView resultData) = 0;
    /// A GET request not yet sent, whose answer is the song's audio, written to the song's `DownloadPath`; or none.
    virtual Ref<WebRequest> GetDownloadRequest(const MusicInfo& music) = 0;
    virtual std::string GetChannelName() = 0;
};
