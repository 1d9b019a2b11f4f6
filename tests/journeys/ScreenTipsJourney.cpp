#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "hud/main/tips/UIHorseMsg.h"
#include "net/records/WorldRecords.h"
#include "proto/kprotocol.pb.h"
#include "sandbox/Session.h"
#include "support/game/ClientTest.h"

namespace {

using Script = Kprotocol::PLAYER_UISCRIPT_SYNC;

class ScreenTipsJourney : public ClientTest {
protected:
    /// The server's news on the marquee, tied to a place of the village.
    void Announce(const std::string& text) {
        constexpr uint32_t kLocated = 3;
        Script news;
        news.set_ui_id(Script::ui_newsmsg);
        news.set_option_num(kLocated);
        news.set_param2(0);
        news.set_content(text);
        for (const int32_t value : {1, 20, 16}) news.add_data(value);
        servers.game.Newest().Send(S2CProto::s2c_playeruiscript, news);
    }

    /// The windows that opened, as the window manager announces them; it outlives the client.
    std::vector<std::string> opened;

    float LabelX() { return Get("Marquee/Strip/Text")->GetTransform()->LocalPosition().x; }
};

}  // namespace

JOURNEY(ScreenTipsJourney, ScreenTips) {
    EnterWorld();
    AwaitShown("joystick");
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_UIOpened,
                                        [this](const std::string& window) { opened.push_back(window); });

    Announce("[url=OnOpenFunc,1]翻開指南[/url]：盜賊首領現身森林！");
    AwaitShown("Marquee/Strip");
    const Ref<UIHorseMsg> marquee = Get<UIHorseMsg>("Marquee");
    const float start = LabelX();
    RunSeconds(1);
    // One second of scrolling at the template's speed, give or take a frame.
    EXPECT_NEAR(start - LabelX(), marquee->HorseSpeedRate, marquee->HorseSpeedRate / 20);
    TakePicture("screen-tips-marquee");

    // The link leads the line: tap it as it passes the middle of the strip.
    Await("the link in the middle", [&] { return LabelX() < -30; });
    Tap("Marquee/Strip/Area");
    AwaitShown("UIGuidebook");
    EXPECT_THAT(opened, testing::ElementsAre("UIGuidebook")) << "the link's function, once";
    Await("the end of the news", [&] { return !IsShown("Marquee/Strip"); });
}
