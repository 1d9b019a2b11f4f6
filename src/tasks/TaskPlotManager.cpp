/*
 * Turns plot texts into dialog lines and keeps them waiting in mCurPlotdatas. StartDialog empties
 * that list, has ParsePlotsDatas cut the speaker and audio tags out of each text, and then
 * announces a TaskPlot dialog. RemoveOneElement takes lines off the front, and EndDialog lifts the
 * black sky at the end. The plot audio table is loaded here too, for lookup by the audioId of a
 * line.
 */
#include "tasks/TaskPlotManager.h"

#include <regex>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "data/TabFileEx.h"
#include "map/autoplay/AutoTaskManager.h"
#include "proto/WorldEnums.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskProxy.h"
#include "tasks/dialogs/DialogData.h"
#include "tasks/targets/BlackSky.h"
#include "world/npc/NpcManager.h"
#include "world/npc/NpcRecord.h"
#include "world/player/Player.h"

namespace {

// Tags match in either case, so "<Player>" and "<PIC=12>" count as well.
constexpr auto kCaseless = std::regex::ECMAScript | std::regex::icase;

// The four patterns of the plot text, made once.
const std::regex& rPlayer() {
    // Built on the first call and kept. The no_destroy mark leaves out the destructor at exit, so
    // code that runs during shutdown can still use the pattern.
    [[clang::no_destroy]] static const std::regex pattern("<player>", kCaseless);
    return pattern;
}
const std::regex& rPic() {
    [[clang::no_destroy]] static const std::regex pattern(R"(<pic=\d+>)", kCaseless);
    return pattern;
}
const std::regex& rAudio() {
    [[clang::no_destroy]] static const std::regex pattern(R"(<audio=\d+>)", kCaseless);
    return pattern;
}
const std::regex& rInteger() {
    [[clang::no_destroy]] static const std::regex pattern(R"(\d+)");
    return pattern;
}

std::optional<std::string> FirstMatch(const std::string& text, const std::regex& pattern) {
    std::smatch match;
    if (!std::regex_search(text, match, pattern)) return std::nullopt;
    return match.str();
}

/// The first run of digits of a tag.
int32_t NumberIn(const std::string& tag) { return Parse<int32_t>(FirstMatch(tag, rInteger()).value_or("")); }

// Applied from left to right, and the order matters: "<npc=12>,<end><audio=3>" first loses
// "<end>", which brings the comma between two tags, then loses that comma, and ends as
// "<pic=12><audio=3>".
constexpr std::pair<std::string_view, std::string_view> kOlderNotation[] = {
    {"<end>", ""}, {"：", ""}, {">,<", "><"}, {"<playername>", "<player>"}, {"npc", "pic"},
};

}  // namespace

void TaskPlotManager::StartDialog(const List<std::string>& plotdatas) {
    // ParsePlotsDatas only appends, so the lines of an earlier plot have to go first.
    mCurPlotdatas = {};
    ParsePlotsDatas(plotdatas);
    const Ref<DialogData> dialog = New<DialogData>();
    dialog->DialogType = eDialogType::TaskPlot;
    // Sent after the parse, so that a receiver finds the new lines waiting; the message itself
    // carries no more than the dialog type.
    Messenger<Ref<DialogData>>::Broadcast(MessengerKeyDefine::Key_AddDialogData, dialog);
}

void TaskPlotManager::ParsePlotsDatas(const List<std::string>& plotdatas) {
    for (const std::string& text : plotdatas) {
        if (text.empty()) continue;
        TaskPlotData line;
        ParsePlot(std::string(Text::Trim(text, "\r\n ")), line);
        mCurPlotdatas.Add(std::move(line));
    }
}

// "<pic=12><audio=3>Hello" gives npcTemplateId 12, fTime 10, audioId 3 and the content "Hello". A
// player tag takes precedence: the picture tag is looked at only when there is none.
void TaskPlotManager::ParsePlot(std::string plot, TaskPlotData& plotdata) {
    const std::optional<std::string> player = FirstMatch(plot, rPlayer());
    const std::optional<std::string> picture = FirstMatch(plot, rPic());
    const std::optional<std::string> audio = FirstMatch(plot, rAudio());
    if (player) {
        plotdata.sTalkerName = Player::me()->GetPlayerName();
        // The minus sign keeps factions apart from NPC templates: faction 3 is stored as -3. A
        // player's line leaves fTime as it was.
        plotdata.npcTemplateId = -Player::me()->GetFactionId();
        plot = Text::Replace(plot, *player, "");
    } else if (picture) {
        const int32_t npc = NumberIn(*picture);
        // An unknown template leaves the line without a name, but its time and template id are
        // still set.
        if (const Ref<NpcTemplate> speaker = NpcManager::Instance().GetNpcTemplate(npc, SERIES_TYPE::series_none, 0))
            plotdata.sTalkerName = speaker->szName;
        plotdata.fTime = kNpcLineTime;
        plotdata.npcTemplateId = npc;
        plot = Text::Replace(plot, *picture, "");
    }
    if (audio) {
        plotdata.audioId = NumberIn(*audio);
        plot = Text::Replace(plot, *audio, "");
    }
    plotdata.sTalkContent = std::move(plot);
}

void TaskPlotManager::ParsePlotNative(std::string plot, TaskPlotData& plotdata) {
    for (const auto& [from, to] : kOlderNotation) plot = Text::Replace(plot, from, to);
    ParsePlot(std::move(plot), plotdata);
}

void TaskPlotManager::RemoveOneElement() {
    // The check makes a call on an empty list do nothing.
    if (!mCurPlotdatas.IsEmpty()) mCurPlotdatas.RemoveAt(0);
}

void TaskPlotManager::EndDialog() { BlackSky::EndDark(); }

void TaskPlotManager::LoadPlotAudio(std::string_view, ByteView data) {
    const TabFileEx table(data);
    const TabColumn id = table.Column("Id"), bundle = table.Column("AssetBundle"), clip = table.Column("ClipName"),
                    desc = table.Column("Desc");
    for (const TabRow& row : table.Rows(2)) {
        const TaskPlotAudio audio{row.Int(id), row.String(bundle), row.String(clip), row.String(desc)};
        // Rows whose id is 0 or less are left out. This fits TaskPlotData, where an audioId of 0
        // is the default of a line without audio.
        if (audio.mId <= 0) continue;
        // The first row of an id stays; a later one is only logged.
        if (!dicPlotAudio.TryAdd(audio.mId, audio)) Log::Error("The plot audio {0} is in two rows", audio.mId);
    }
}

// "Cancel" with 9 seconds left becomes "Cancel(9)". The number is added to whatever text comes in,
// so each call needs the plain text again, or the numbers pile up as "Cancel(9)(8)".
void TaskProxy::CaptainCallCallBackStr(float time, std::string&, std::string&, std::string& strCancel) {
    strCancel = Format("{0}({1})", strCancel, ToInt(time));
}

void TaskProxy::PlayTaskAudio(int32_t nId) {
    if (!TaskPlotManager::Instance().GetPlotAudio(nId)) Log::Info("not found plot audio {0}", nId);
}

void TaskProxy::StopAutoTask() { AutoTaskManager::Instance().StopTask(true); }
