/*
 * Builds the search and download requests for a web music service and turns its JSON answers into
 * MusicInfo lists. The constructor reads the host from the client configuration, and both kinds of
 * request are put together from that host and the format strings in the header. A search request
 * carries its own parser, so its answer passes through ReadSearchAnswer, the same routine
 * ParseSearchResult uses.
 */
#include "chat/music/OnlineMusicChannel.h"

#include <nlohmann/json.hpp>

#include "base/Format.h"
#include "base/Immortal.h"
#include "base/Json.h"
#include "base/Log.h"
#include "base/Text.h"
#include "core/defines/ClientConfig.h"
#include "engine/web/WebRequest.h"

namespace {

constexpr int32_t kAnswerOk = 200;
constexpr const char* kChannelName = "OnlineMusicChannel";

}  // namespace

Ref<OnlineMusicChannel> OnlineMusicChannel::Instance() {
    Ref<OnlineMusicChannel>& instance = Immortal<Ref<OnlineMusicChannel>, OnlineMusicChannel>();
    if (!instance) instance = New<OnlineMusicChannel>();
    return instance;
}

OnlineMusicChannel::OnlineMusicChannel() {
    // A value that is missing or no string leaves ServiceHost as it was, possibly empty.
    const nlohmann::json& edition = ClientConfig::Section("edition");
    if (const auto host = edition.find("musicServiceUrl"); host != edition.end() && host->is_string())
        ServiceHost = host->get<std::string>();
}

Ref<WebRequest> OnlineMusicChannel::Request(const std::string& pathAndQuery) const {
    // Null means no host is set; GetSearchRequest checks for it before touching the request.
    if (ServiceHost.empty()) return nullptr;
    const Ref<WebRequest> request = WebRequest::Get(ServiceHost + pathAndQuery);
    // Downloads are decoded and written to the device: only the service itself may answer.
    request->RequireSecureAddresses();
    return request;
}

Ref<WebRequest> OnlineMusicChannel::GetSearchRequest(const std::string& searchContent, int32_t searchType,
                                                     int32_t searchCount, int32_t searchIndexOffset) {
    // The text is escaped because a raw '&' in it would end the s parameter. Text abc, type 1,
    // count 20 and offset 40 end in s=abc&type=1&limit=20&offset=40&total=true.
    const Ref<WebRequest> request =
        Request(Format(SearchUrlFormat, Text::UrlEncode(searchContent), searchType, searchCount, searchIndexOffset));
    // The parser holds its own copy of the filter, so changing FeeFilter later does not affect a
    // search already under way.
    if (request)
        request->SetParser([feeFilter = FeeFilter](const Bytes& body) { return ReadSearchAnswer(body, feeFilter); });
    return request;
}

Ref<WebRequest> OnlineMusicChannel::GetDownloadRequest(const MusicInfo& music) {
    if (ServiceHost.empty()) return nullptr;
    const Ref<WebRequest> request = WebRequest::Download(
        ServiceHost + Format(DownloadUrlFormat, music.MusicId, Text::UrlEncode(music.MusicExtension)),
        music.DownloadPath());
    request->RequireSecureAddresses();
    return request;
}

List<MusicInfo> OnlineMusicChannel::ParseSearchResult(ByteView resultData) {
    return ReadSearchAnswer(resultData, FeeFilter);
}

List<MusicInfo> OnlineMusicChannel::ReadSearchAnswer(ByteView answerData, const List<int32_t>& feeFilter) {
    List<MusicInfo> musics;
    const std::string_view text = AsText(answerData);
    try {
        const nlohmann::json answer = ReadJson(text);
        // 2^32 + 200 is no 200, though its lower 32 bits are.
        if (JsonMemberWhole(answer, "code") != kAnswerOk) return musics;
        const nlohmann::json& result = answer.at("result");
        // An answer without songs is no error, while a missing "result" throws and ends in the
        // handler below.
        const auto songs = result.find("songs");
        int32_t offered = 0;
        if (songs != result.end() && songs->is_array()) {
            offered = static_cast<int32_t>(songs->size());
            // A song lacking a required field throws and ends the loop; the songs added before it
            // are still returned.
            for (const nlohmann::json& song : *songs) {
                if (feeFilter.Contains(song.at("fee").get<int32_t>())) continue;
                MusicInfo music;
                music.MusicId = song.at("id").get<int32_t>();
                music.MusicName = song.at("name").get<std::string>();
                music.Duration = song.at("duration").get<int32_t>();
                const auto artists = song.find("artists");
                if (artists != song.end() && artists->is_array() && !artists->empty())
                    music.Artist = artists->front().at("name").get<std::string>();
                music.Album = song.at("album").at("name").get<std::string>();
                music.ChannelName = kChannelName;
                musics.Add(std::move(music));
            }
        }
        // Of 30 songs with 4 filtered out, this logs 30 returned and 26 displayable.
        Log::Info("search for music total num:{0}, return num:{1}, can display num:{2} from {3}",
                  result.at("songCount").get<int32_t>(), offered, musics.Count(), kChannelName);
    } catch (const std::exception& error) {
        Log::Error("Parse music search result failed:{0}\n{1}", Text::Excerpt(error.what()), Text::Excerpt(text));
    }
    return musics;
}
