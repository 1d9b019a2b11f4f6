#pragma once

#include <cstdint>
#include <string>

#include "chat/music/MusicBase.h"

/// The outside music web service.
class REFLECTED OnlineMusicChannel final : public MusicBase {
public:
    static Ref<OnlineMusicChannel> Instance();

    /// Fee classes whose songs are left out of search results.
    static inline List<int32_t> FeeFilter{1};
    /// The service's address, with no slash at the end; the edition's "musicServiceUrl" when it names one. Without
    /// it no request can be made.
    static inline std::string ServiceHost;
    /// Beneath the host: the escaped search text, the search type, the count and the offset.
    static inline std::string SearchUrlFormat =
        "/api/search/get/web?csrf_token=hlpretag=&hlposttag=&s={0}&type={1}&limit={2}&offset={3}&total=true";
    /// Beneath the host: the song's id and its extension.
    static inline std::string DownloadUrlFormat = "/song/media/outer/url?id={0}.{1}";

    OnlineMusicChannel();

    Ref<WebRequest> GetSearchRequest(const std::string& searchContent, int32_t searchType, int32_t searchCount,
                                     int32_t searchIndexOffset) override;
    List<MusicInfo> ParseSearchResult(ByteView resultData) override;
    Ref<WebRequest> GetDownloadRequest(const MusicInfo& music) override;
    std::string GetChannelName() override { return "OnlineMusicChannel"; }

    /// The songs of a search answer, leaving out those of the fee classes given. It touches nothing else, so that the
    /// search's own thread reads the answer.
    NOT_REFLECTED static List<MusicInfo> ReadSearchAnswer(ByteView answerData, const List<int32_t>& feeFilter);

private:
    Ref<WebRequest> Request(const std::string& pathAndQuery) const;
};
