#pragma once

#include <cstdint>

#include "chat/music/MusicBase.h"

/// The outside music web service.
class OnlineMusicChannel final : public MusicBase {
public:
    static OnlineMusicChannel& Instance();

    /// Fee classes whose songs are left out of search results.
    static inline List<int32_t> FeeFilter{1};

    List<MusicInfo> ParseSearchResult(ByteView resultData) override;
    std::string GetChannelName() override { return "OnlineMusicChannel"; }
};
