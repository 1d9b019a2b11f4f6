#pragma once

#include <string>

#include "base/Bytes.h"
#include "base/List.h"
#include "chat/music/MusicInfo.h"

/// A source of songs: how to read its search answers, and its name.
class MusicBase {
public:
    virtual ~MusicBase() = default;

    virtual List<MusicInfo> ParseSearchResult(ByteView resultData) = 0;
    virtual std::string GetChannelName() = 0;
};
