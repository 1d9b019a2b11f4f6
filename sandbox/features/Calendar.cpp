// The activity calendar's server: the stages by which the server opens (its time frames), the activities that run now,
// and how many runs of each the player has left today.

#include "sandbox/features/Calendar.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Time.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

using nlohmann::json;

constexpr int64_t kSecondsPerDay = 86400;
/// A new sandbox has been open a day and a few hours, which is the server's second day.
constexpr int64_t kOpenedSecondsAgo = kSecondsPerDay + 5 * 3600;
/// The task-value group of the runs left of each activity, by activity.
constexpr int32_t kRunsLeftGroup = 3160;

struct Frame {
    int32_t id;
    const char* name;
    int32_t day;
    int32_t hhmm;
    const char* className;
    int32_t shown;
    const char* description;
};

/// Day 1 is the day the server opened; day 0 is open from the start.
constexpr Frame kFrames[] = {
    {1, "初入江湖", 1, 0, "OpenLevel60", 1, "等級上限 60 級"},
    {2, "名動一方", 2, 0, "OpenLevel90", 1, "等級上限 90 級"},
    {3, "群雄並起", 3, 1200, "", 1, "江湖傳聞四起"},
    {4, "威震天下", 8, 0, "OpenLevel120", 1, "等級上限 120 級"},
    {5, "兩國交兵", 8, 2000, "OpenCountryWar", 1, "開放國戰"},
    {6, "城池初立", 0, 0, "CityOpen", 0, ""},
};

/// Each opening of the sample's activities, HHMM, as the schedule gives them: those that open several times a day
/// (the quiz, the world boss) once for each.
struct Opening {
    int32_t activity;
    int32_t from;
    int32_t to;
};
constexpr Opening kOpenings[] = {{1, 1000, 2200},  {5, 1900, 2100},   {6, 2000, 2130},
                                 {7, 2000, 2100},  {47, 1400, 1600},  {71, 1200, 1300},
                                 {71, 1800, 1900}, {301, 1230, 1300}, {301, 2030, 2100}};

/// The runs left at each login.
constexpr std::pair<int32_t, int32_t> kRunsLeft[] = {{1, 2},  {2, 10}, {5, 1},  {6, 5},  {7, 1},
                                                     {45, 1}, {47, 2}, {71, 2}, {301, 1}};

struct Stage {
    /// Set when the first client comes, by the clock that the world then runs on.
    std::optional<int64_t> opened;

    int64_t Opened() {
        if (!opened) opened = Time::UtcNow().UnixSeconds() - kOpenedSecondsAgo;
        return *opened;
    }
};

/// How far the client's server clock runs ahead of this one's.
struct ClockOfClient {
    int64_t ahead = 0;
};

void SendFrames(Session& session, Stage& stage) {
    json rows = json::array();
    for (const Frame& frame : kFrames)
        rows.push_back({{"nId", frame.id},
                        {"szName", frame.name},
                        {"nTimeFrame", frame.day},
                        {"nTimeFrameTime", frame.hhmm},
                        {"szClassName", frame.className},
                        {"nPriority", frame.id},
                        {"nShow", frame.shown},
                        {"szDesc", frame.description},
                        {"szTexName", ""}});
    session.CallClient({"TimeFrames", rows, stage.Opened()});
}

/// The time of day on the client's clock, HHMM.
int32_t ClockOf(Session& session) {
    const int64_t local =
        Time::UtcNow().UnixSeconds() + session.state.Get<ClockOfClient>().ahead + Time::ZoneOffsetSeconds();
    const int64_t second = (local % kSecondsPerDay + kSecondsPerDay) % kSecondsPerDay;
    return static_cast<int32_t>(second / 3600 * 100 + second / 60 % 60);
}

std::string Running(Session& session) {
    const int32_t now = ClockOf(session);
    std::string ids;
    for (const Opening& opening : kOpenings)
        if (opening.from <= now && now < opening.to) ids += (ids.empty() ? "" : ",") + std::to_string(opening.activity);
    return ids;
}

const Feature kCalendar("Calendar", [](Sandbox& sandbox) {
    Stage& stage = sandbox.game.state.Get<Stage>();
    sandbox.game.When(GameServer::Moment::CharacterSent, [](Session& session) {
        for (const auto& [activity, left] : kRunsLeft) SetTaskValue(session, kRunsLeftGroup, activity, left);
    });
    sandbox.game.When(GameServer::Moment::LoginEnded, [&stage](Session& session) { SendFrames(session, stage); });
    sandbox.game.OnScript("ActivityManagerList", [](Session& session, const json& arguments) {
        if (arguments.at(0) == "ApplyActivityList") session.CallClient({"ActivityList", Running(session)});
    });
});

}  // namespace

void OpenServerEarlier(GameServer& game, int32_t days) {
    Stage& stage = game.state.Get<Stage>();
    stage.opened = stage.Opened() - days * kSecondsPerDay;
    for (Session* session : game.Players()) SendFrames(*session, stage);
}

void SetServerClock(Session& session, int64_t unixSeconds) {
    session.state.Get<ClockOfClient>().ahead = unixSeconds - Time::UtcNow().UnixSeconds();
    Kprotocol::PLAYER_UISCRIPT_SYNC script;
    script.set_ui_id(Kprotocol::PLAYER_UISCRIPT_SYNC::ui_syncservertime);
    script.add_data(static_cast<int32_t>(unixSeconds));
    session.Send(S2CProto::s2c_playeruiscript, script);
}

}  // namespace sandbox
