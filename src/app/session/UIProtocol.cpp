/*
 * Translates two kinds of server message into calls on the interface, chat, task and clock
 * managers. OnSync finds a handler by the script's id in a constant table, and OnMsgShow chooses
 * by the notice's id. The handlers keep no state of their own: they read generic numbered fields,
 * whose meaning depends on the id, and pass them on.
 */
#include "app/session/UIProtocol.h"

#include "actors/mounts/MutiPlayerMount.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "chat/ChatLinkProcess.h"
#include "chat/ChatManager.h"
#include "core/AlarmManager.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/ServerTime.h"
#include "data/StringsMgr.h"
#include "items/Item.h"
#include "items/ItemManager.h"
#include "net/records/PacketDecoder.h"
#include "proto/kprotocol.pb.h"
#include "social/team/TeamMgr.h"
#include "tasks/TaskEvents.h"
#include "tasks/TaskManager.h"
#include "tasks/TaskPlotManager.h"
#include "tasks/dialogs/DialogData.h"
#include "ui/UIManager.h"
#include "ui/notices/MSG_ProgressTips.h"

namespace {

using Script = Kprotocol::PLAYER_UISCRIPT_SYNC;
using Notice = Kprotocol::SHOW_MSG_SYNC;

constexpr char kTextSeparator = '|';
constexpr int32_t kSystemChannel = Underlying(Chat::eChatChannel::System);

void OnSelect(const Script& script) {
    const Ref<DialogContentData> dialog = New<DialogContentData>();
    dialog->DialogType = eDialogType::Dialog;
    dialog->npcId = script.param3();
    dialog->Texts = Text::Split(script.content(), kTextSeparator);
    // The first part is the spoken text and the rest are options, so "Hello|Yes|No" has three
    // parts and needs an `option_num` of 2. On a mismatch the whole dialog is dropped. The
    // comparison is correct for mixed signedness, so a count of -1 cannot equal a large unsigned
    // number.
    if (std::cmp_not_equal(dialog->Texts.Count() - 1, script.option_num())) return Log::Error("Option Num error!");
    // Raised under the base type, because the bus matches types exactly and listeners such as
    // "DialogDataCallBack" expect Ref<DialogData>.
    Messenger<Ref<DialogData>>::Broadcast(MessengerKeyDefine::Key_AddDialogData, dialog);
}

void OnFaceTalk(const Script& script) {
    // An `option_num` of zero means there is nothing to say, and the content is not even split.
    if (script.option_num() != 0)
        TaskPlotManager::Instance().StartDialog(Text::Split(script.content(), kTextSeparator));
}

void OnNews(const Script& script) {
    // Here `option_num` carries the style of the marquee. Style 3, for example, reads three
    // numbers from `data`, while 0 and 4 ignore both `data` and the type. A value above 4 shows
    // nothing.
    enum Style : uint32_t { Plain, Repeated, Timed, Located, AlsoPlain };
    const auto data = [&](int32_t index) { return At(script.data(), index); };
    const int32_t type = script.param2();
    switch (script.option_num()) {
        case Plain:
        case AlsoPlain: return UIManager::ShowHorseMsg(0, script.content(), 1, false);
        case Repeated: return UIManager::ShowHorseMsg(type, script.content(), data(0), true);
        case Timed: return UIManager::ShowTimeHorseMsg(type, script.content(), data(0));
        case Located: return UIManager::ShowLocaltionHorseMsg(type, script.content(), data(0), data(1), data(2));
    }
}

// Only the second entry of `data` is read, and it is converted from server time to engine time.
// The three params go in the same positions as in the message that ends a bar.
void OnProcessBar(const Script& script) {
    MSG_ProgressTips::NewMsg(MSG_ProgressTips::ProgressType::begin, script.content(),
                             GameUtils::ServerToEngineTime(At(script.data(), 1)), script.param1(), script.param2(),
                             script.param3());
}

void OnStopGeneralProcess(const Script& script) {
    MSG_ProgressTips::NewMsg(MSG_ProgressTips::ProgressType::end, "", 0, script.param1(), script.param2(),
                             script.param3());
}

// A separate id with the same effect, kept as its own row in the table below.
void OnStopProcessTag(const Script& script) { OnStopGeneralProcess(script); }

void OnGift(const Script& script) {
    // Only content that begins with this script path opens the hand-in; other gifts are ignored.
    if (script.content().starts_with("Task.GiveItemTag.tbGiveForm"))
        TaskManager::Instance().OnTaskGiveItem(script.param1());
}

void OnSyncServerTime(const Script& script) {
    // The factor is 64-bit because milliseconds soon outgrow 32 bits: 3,000,000 seconds make
    // 3,000,000,000.
    constexpr int64_t kMillisPerSecond = 1000;
    ServerTime::Init(At(script.data(), 0));
    // The alarms are set after the server's time has been taken over, from the client's own clock
    // function.
    AlarmManager::Instance().SetSystemTime(GameUtils::GetTime() * kMillisPerSecond);
}

// OnSync runs the first row whose id matches, so each id should appear once. To support a new id,
// add a handler and a row.
constexpr std::pair<Script::KE_UIINFO, void (*)(const Script&)> mUIScriptFun[] = {
    {Script::ui_selectdialog, OnSelect},
    {Script::ui_facetalk, OnFaceTalk},
    {Script::ui_newsmsg, OnNews},
    {Script::ui_progressbar, OnProcessBar},
    {Script::ui_stoptaskprocesstag, OnStopProcessTag},
    {Script::ui_stopgeneralprocess, OnStopGeneralProcess},
    {Script::ui_itemgift, OnGift},
    {Script::ui_syncservertime, OnSyncServerTime},
};

// The last two are the inclusive ends of a range, 97 to 107, and not single notices.
enum NoticeId : uint32_t {
    kApplicationRefused = 5,
    kItemTooFar = 12,
    kItemGained = 14,
    kTeammateGained = 15,
    kTeamRequestFailed = 18,
    kFirstSharedMountResult = 97,
    kLastSharedMountResult = 107,
};

// A reason without a row here produces no tip.
constexpr std::pair<TEAM_RESULT, std::string_view> kTeamFailures[] = {
    {TEAM_RESULT::emKTEAM_RESULT_FULL, "Team_Full"},
    {TEAM_RESULT::emKTEAM_RESULT_INTEAM, "Team_PlayerHaveTeam"},
    {TEAM_RESULT::emKTEAM_RESULT_CAMP_NOT_FIT, "Team_CampUnmatch"},
    {TEAM_RESULT::emKTEAM_RESULT_NOT_ONLINE, "Team_PlayerOffline"},
    {TEAM_RESULT::emKTEAM_RESULT_NOT_FOUND, "Team_NoPlayer"},
    {TEAM_RESULT::emKTEAM_RESULT_DISMISSED, "Team_Dismissed"},
};

void OnItemGained(const Notice& notice) {
    constexpr int32_t kItemLink = 1;
    const Ref<Item> item = ItemManager::Instance().GetItemByID(At(notice.params_uint(), 0));
    // The notice carries only an id, so an item that the client does not hold yields neither a tip
    // nor a chat line.
    if (!item) return;

    const Ref<Chat::ChatInfo> line = CSPool<Chat::ChatInfo>::GetInstance().Spawn();
    line->ChatChannel = kSystemChannel;
    Chat::ChatLinkProcess::Instance().ParseLinkData(kItemLink, item->GetData(), 0, line);
    // The link text just written into `ChatContent` becomes an argument of the full sentence,
    // which then replaces it. The parsing must therefore come first.
    line->ChatContent = StringsMgr::Get("MSG_ADD_ITEM", At(notice.params_uint(), 1), line->ChatContent);
    UIManager::PushScreenTip(line->ChatContent);
    ChatManager::Instance().AddChat(line);
    Messenger<Ref<Item>>::Broadcast(MessengerKeyDefine::Key_NewbieGuideAddItem, item);
}

void OnTeammateGained(const Notice& notice) {
    const Ref<Teammate> mate = TeamMgr::Instance().GetTeammate(static_cast<int32_t>(At(notice.params_uint(), 0)));
    // A player who is no longer in the team is passed over.
    if (!mate) return;
    const std::string line =
        StringsMgr::Get("MSG_TEAMATE_ADD_ITEM", mate->PlayerName, PacketDecoder::Trim(notice.param_str()));
    ChatManager::Instance().AddChat(kSystemChannel, line, true);
}

void OnTeamRequestFailed(const Notice& notice) {
    for (const auto& [reason, key] : kTeamFailures)
        if (Underlying(reason) == At(notice.params_uint(), 0)) UIManager::PushScreenTip(StringsMgr::Get(key));
}

}  // namespace

void UIProtocol::OnSync(const Script& script) {
    for (const auto& [kind, handler] : mUIScriptFun)
        if (kind == script.ui_id()) return handler(script);
}

void UIProtocol::OnMsgShow(const Notice& notice) {
    switch (notice.msg_id()) {
        case kApplicationRefused:
            return UIManager::PushScreenTip(StringsMgr::Get("Team_Applyrefuse", notice.param_str()));
        case kItemTooFar: return UIManager::PushScreenTip(StringsMgr::Get("itemtooFar"));
        case kItemGained: return OnItemGained(notice);
        case kTeammateGained: return OnTeammateGained(notice);
        case kTeamRequestFailed: return OnTeamRequestFailed(notice);
    }
    // The ids handled in the switch all lie below 97, so none of them reaches this range.
    if (notice.msg_id() >= kFirstSharedMountResult && notice.msg_id() <= kLastSharedMountResult)
        MutiPlayerMount::Instance().ResultProcess(notice);
}
