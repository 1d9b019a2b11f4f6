// The outside music service: a small catalogue of the sample's songs, searched by title, artist or album, and their
// files, which the art generator makes. One song is of a fee class that the client leaves out.

#include "sandbox/features/Music.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sandbox/Sandbox.h"

namespace sandbox {
namespace {

using Reply = WebService::Reply;
using Request = WebService::Request;

constexpr int32_t kOk = 200;
constexpr int32_t kNotFound = 404;
constexpr int32_t kDefaultLimit = 30;

// A missing key and an empty value look the same to the caller.
std::string ValueOf(const Request& request, const std::string& key) {
    const auto value = request.values.find(key);
    return value == request.values.end() ? "" : value->second;
}

// std::stoi throws on an empty or non-numeric value and on one out of range, and each of these
// gives the fallback. Trailing letters are ignored: "12a" is 12.
int32_t NumberOf(const Request& request, const std::string& key, int32_t fallback) {
    try {
        return std::stoi(ValueOf(request, key));
    } catch (const std::exception&) {
        return fallback;
    }
}

// An empty text is found in every field, so it matches the whole catalogue. The comparison is by
// bytes and minds upper and lower case.
bool Matches(const SampleSong& song, const std::string& text) {
    for (const std::string* field : {&song.name, &song.artist, &song.album})
        if (field->find(text) != std::string::npos) return true;
    return false;
}

nlohmann::json Describe(const SampleSong& song) {
    // The ids of artist and album are derived by whole division: song 1001 gets artist 500 and
    // album 333.
    return {{"id", song.id},
            {"name", song.name},
            {"duration", song.duration},
            {"fee", song.fee},
            {"artists", {{{"id", song.id / 2}, {"name", song.artist}}}},
            {"album", {{"id", song.id / 3}, {"name", song.album}}}};
}

Reply Search(const Request& request) {
    const std::string text = ValueOf(request, "s");
    const int32_t limit = NumberOf(request, "limit", kDefaultLimit);
    const int32_t offset = NumberOf(request, "offset", 0);
    nlohmann::json songs = nlohmann::json::array();
    int32_t found = 0;
    for (const SampleSong& song : SampleSongs()) {
        if (!Matches(song, text)) continue;
        // Counting goes on past the page, so songCount is the total. With an empty text, offset 2
        // and limit 2, the page holds 1003 and 1004 and the count is 5.
        if (found >= offset && found < offset + limit) songs.push_back(Describe(song));
        ++found;
    }
    return {nlohmann::json{{"code", kOk}, {"result", {{"songs", songs}, {"songCount", found}}}}.dump()};
}

/// "id=1001.mp3": the song's id and the extension of its file.
Reply Download(const Request& request) {
    const std::string wanted = ValueOf(request, "id");
    for (const SampleSong& song : SampleSongs()) {
        // The value is joined to a path only once it equals a catalogue name in full; any other
        // ends as not found.
        if (wanted != std::to_string(song.id) + ".mp3") continue;
        std::ifstream file(std::filesystem::path(SAMPLE_MUSIC_FOLDER) / wanted, std::ios::binary);
        // A song whose file was not made is answered like an unknown one.
        if (!file) break;
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return {.body = bytes.str(), .contentType = "audio/mpeg"};
    }
    return {.body = "", .contentType = "text/plain", .status = kNotFound};
}

const Feature kMusic("Music", [](Sandbox& sandbox) {
    sandbox.web.On("/api/search/get/web", Search);
    sandbox.web.On("/song/media/outer/url", Download);
    // Points the client's music searches at this server.
    sandbox.clientConfig["edition"]["musicServiceUrl"] = sandbox.web.Url();
});

}  // namespace

const std::vector<SampleSong>& SampleSongs() {
    // Built at the first call and kept until the program ends, so the reference stays valid.
    static const std::vector<SampleSong> songs = {
        {1001, "山間小調", "雲遊樂坊", "山水集", 12000, 0}, {1002, "月下漁歌", "雲遊樂坊", "山水集", 12000, 8},
        {1003, "竹林清風", "雲遊樂坊", "竹影", 12000, 1},   {1004, "江南春曉", "雲遊樂坊", "竹影", 12000, 0},
        {1005, "秋夜聽雨", "雲遊樂坊", "竹影", 12000, 0},
    };
    return songs;
}

}  // namespace sandbox
