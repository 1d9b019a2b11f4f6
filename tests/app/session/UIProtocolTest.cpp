/*
 * Feeds server messages into a running world and checks what the interface gets from them. Run
 * builds a script message of a given kind and hands it to the world as if received; the results
 * come back through Messenger listeners, the queue of progress messages or the game clock.
 */
#include "core/GameUtils.h"
#include "support/game/WorldTest.h"
#include "tasks/TaskEvents.h"
#include "tasks/dialogs/DialogData.h"
#include "ui/UIEvents.h"
#include "ui/notices/MSG_ProgressTips.h"

namespace {

using Script = Kprotocol::PLAYER_UISCRIPT_SYNC;
using testing::ElementsAre;

class UIProtocolTest : public WorldTest {
protected:
    void Run(Script::KE_UIINFO kind, uint32_t options, const std::string& content, std::vector<int32_t> data = {}) {
        Script script;
        script.set_ui_id(kind);
        script.set_option_num(options);
        script.set_content(content);
        // The same 12 goes into each script and turns up later as npcId and as the bar's param3.
        script.set_param3(12);
        script.mutable_data()->Assign(data.begin(), data.end());
        world->Receive(S2CProto::s2c_playeruiscript, script);
    }
};

TEST_F(UIProtocolTest, ScriptsReachTheirFeatures) {
    Ref<DialogContentData> dialog;
    Messenger<Ref<DialogData>>::AddListener(MessengerKeyDefine::Key_AddDialogData, [&](const Ref<DialogData>& data) {
        dialog = data.Cast<DialogContentData>();
    });
    Run(Script::ui_selectdialog, 2, "Well?|Yes|No");
    // The option number must match the texts after the question. Three are promised and two given,
    // so the script is dropped and dialog still holds the first one.
    Run(Script::ui_selectdialog, 3, "Again?|Yes|No");
    EXPECT_THAT(dialog->Texts, ElementsAre("Well?", "Yes", "No"));
    EXPECT_EQ(dialog->npcId, 12u);
    EXPECT_THAT(log.Take(), ElementsAre("Option Num error!"));

    Run(Script::ui_progressbar, 0, "Digging", {0, 36});
    const Ref<MSG_ProgressTips> bar = MSG_ProgressTips::PopLastProgressMsg();
    // The bar's time is the second data value, converted on the way: 36 gives a totalTime of 2.
    EXPECT_EQ(std::tuple(bar->tipsTitle, bar->totalTime, bar->param3), std::tuple("Digging", 2, 12u));
    ExpectError("Handle gameserver protocol");
    // With one value the time is missing. The handler's error is logged and the world goes on
    // taking messages, as the next script shows.
    Run(Script::ui_progressbar, 0, "Too short", {0});
    // The earlier bar was removed when it was popped, so finding none proves that this script
    // added nothing.
    EXPECT_FALSE(MSG_ProgressTips::PopLastProgressMsg());

    Run(Script::ui_syncservertime, 0, "", {1700000000});
    EXPECT_EQ(GameUtils::GetTime(), 1700000000);
}

TEST_F(UIProtocolTest, NoticesBecomeTips) {
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_PushScreenTips,
                                        [&](const std::string& tip) { events.push_back(tip); });
    for (const auto& [id, parameter] : {std::pair(5, 0), {18, 1}, {18, 7}, {14, 99}, {13, 0}}) {
        Kprotocol::SHOW_MSG_SYNC notice;
        notice.set_msg_id(id);
        notice.add_params_uint(parameter);
        notice.set_param_str("孤舟");
        world->Receive(S2CProto::s2c_msgshow, notice);
    }
    // Five notices give two tips; the others pass without a text. The first tip takes the name
    // from param_str.
    EXPECT_THAT(events, ElementsAre("孤舟拒絕了你的申請", "隊伍已經解散"));
}

}  // namespace
