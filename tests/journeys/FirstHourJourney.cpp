#include <chrono>
#include <cstring>
#include <set>
#include <span>

#include "app/GameInit.h"
#include "base/Files.h"
#include "base/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/FrameLoop.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/Tones.h"
#include "support/engine/VirtualDisplay.h"
#include "support/game/PlayTest.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSprite.h"
#include "widgets/touch/TouchRouter.h"

namespace {

using Wall = std::chrono::steady_clock;

/// A frame that takes longer, as one that loads, moves the game on by no more than this.
constexpr double kLongestStep = 0.25;
/// How long a press of a button or a key is held, as a quick finger holds it.
constexpr double kPressSeconds = 0.12;

/// A new player's first hour, as README's "Playing" tells it, in a real window on a display of its own. The journey
/// only sees what the window shows and acts only by the display's mouse and keyboard; the game runs by the wall's
/// clock, and what it plays is heard at the sound device's output.
class FirstHourJourney : public PlayTest {
protected:
    FirstHourJourney() {
        options.display = EngineOptions::Display::Window;
        options.sound = AudioOutput::Mode::Speakers;
        HearAtTheOutput();
    }

    /// The sound device writes what it plays to a file, at the pace that it would play it.
    void HearAtTheOutput() {
        const std::filesystem::path settings = dataFolder.Path() / "sound-output.conf";
        Files::WriteText(settings, Format("[general]\ndrivers = wave\nchannels = stereo\nfrequency = {0}\n"
                                          "sample-type = int16\n[wave]\nfile = {1}\n",
                                          kHeardFrequency, Heard().string()));
        setenv("ALSOFT_CONF", settings.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    std::filesystem::path Heard() const { return dataFolder.Path() / "heard.wav"; }

    /// The samples that the output has played so far, left and right in turn.
    std::vector<int16_t> HeardSoFar() const {
        const Bytes file = Files::Read(Heard());
        // A file still being written names no length, so its data is what follows the "data" chunk's head.
        const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
        const size_t data = text.find("data");
        if (data == std::string_view::npos) return {};
        std::vector<int16_t> samples((file.size() - data - 8) / sizeof(int16_t));
        std::memcpy(samples.data(), file.data() + data + 8, samples.size() * sizeof(int16_t));
        return samples;
    }

    /// Of what the output played, `seconds` from the sample `from` on, as far as there is.
    static std::span<const int16_t> Stretch(const std::vector<int16_t>& heard, size_t from, double seconds) {
        from = std::min(from, heard.size());
        const auto count = static_cast<size_t>(std::max(seconds, 0.0) * kHeardFrequency) * kHeardChannels;
        return std::span(heard).subspan(from, std::min(count, heard.size() - from));
    }

    /// With the music off, the output is silent from `walkFrom` until the scene, which begins with the chime: heard
    /// at its highest note in the moment before its first line shows, at `lineFrom`.
    void ExpectTheChime(size_t walkFrom, size_t lineFrom) {
        const std::vector<int16_t> heard = HeardSoFar();
        const size_t chimeFrom = lineFrom - std::min(lineFrom, kChimeLead * kHeardFrequency * kHeardChannels);
        const double walk =
            static_cast<double>(std::max(chimeFrom, walkFrom) - walkFrom) / kHeardChannels / kHeardFrequency;
        EXPECT_LT(Listen(Stretch(heard, walkFrom, walk), kHeardChannels, kHeardFrequency, kChimeTop).level, kSilence)
            << "Something played on the way to the gate, with the music off";
        Hearing loudest;
        for (size_t at = chimeFrom; at < lineFrom + kHeardFrequency * kHeardChannels / 2;
             at += kHeardFrequency * kHeardChannels / 4) {
            const Hearing heardThere = Listen(Stretch(heard, at, 0.25), kHeardChannels, kHeardFrequency, kChimeTop);
            if (heardThere.purity > loudest.purity) loudest = heardThere;
        }
        EXPECT_GT(loudest.purity, kChimePurity) << "The scene's chime was not heard at the output";
        EXPECT_GT(loudest.level, kSilence);
    }

    /// Opens the game in its window, as the program does at its start.
    void OpenTheGame() {
        StartEngine();
        GameInit::LoadFirstScene();
        user.emplace();
        AwaitScreen("the game's window", [&] { return user->FindWindow(Application::kName); });
    }

    /// Lets the game run for `seconds` of the wall's time, drawing into its window.
    void Play(double seconds) {
        const Wall::time_point end =
            Wall::now() + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(seconds));
        do Frame();
        while (Wall::now() < end);
    }

    void Frame() {
        const Wall::time_point now = Wall::now();
        const double passed = std::chrono::duration<double>(now - mLastFrame).count();
        mLastFrame = now;
        engine->Step(std::clamp(passed, kFrameSeconds / 4, kLongestStep), true);
    }

    /// Plays until the screen shows what `condition` looks for, for at most `seconds` of the wall's time.
    void AwaitScreen(std::string_view what, const std::function<bool()>& condition, double seconds = 60) {
        const Wall::time_point end =
            Wall::now() + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(seconds));
        while (!condition()) {
            if (Wall::now() >= end)
                throw StateError(Format("Gave up waiting for {0} after {1} s; the screen shows: {2}", what, seconds,
                                        Text::Join(ShownTexts(), " | ")));
            Frame();
        }
    }

    void AwaitShownText(std::string_view piece, double seconds = 60) {
        AwaitScreen(
            Format("\"{0}\"", piece), [&] { return ShowsText(piece); }, seconds);
    }

    void AwaitReachable(std::string_view what, double seconds = 60) {
        AwaitScreen(
            Format("\"{0}\" to take a touch", what),
            [&] {
                const Ref<SceneObject> shown = Find(what);
                return shown && CanTouch(shown);
            },
            seconds);
    }

    /// Where the display's pointer goes for a place of the screen, whose rows count from the bottom.
    std::pair<int32_t, int32_t> OnTheWindow(Vector2 place) const {
        return {static_cast<int32_t>(std::lround(place.x)),
                static_cast<int32_t>(std::lround(static_cast<float>(Screen::Height()) - 1 - place.y))};
    }

    /// A click of the left button where the screen shows `what`, which is to take it. The pointer waits over it
    /// until it stands still there, as a hand waits for what slides in.
    void Click(std::string_view what) {
        for (int32_t tries = 0;; ++tries) {
            AwaitReachable(what);
            const Vector2 place = ScreenPosition(Get(what));
            PointAt(place);
            const Ref<SceneObject> shown = Find(what);
            if (shown && CanTouch(shown) && glm::distance(ScreenPosition(shown), place) < 1) return PressAt(place);
            if (tries == kClickTries) throw StateError(Format("\"{0}\" does not hold still", what));
        }
    }

    void ClickAt(Vector2 place) {
        PointAt(place);
        PressAt(place);
    }

    void PointAt(Vector2 place) {
        const auto [x, y] = OnTheWindow(place);
        user->MoveTo(x, y);
        Play(kPressSeconds);
    }

    /// Where the pointer is.
    void PressAt(Vector2 place) {
        const auto [x, y] = OnTheWindow(place);
        user->MoveTo(x, y);
        user->Button(1, true);
        Play(kPressSeconds);
        user->Button(1, false);
        Play(kPressSeconds);
    }

    /// A click on a figure of the world, which selects it, as the frame of the target then shows.
    void ClickFigure(std::string_view name) {
        for (int32_t tries = 0;; ++tries) {
            AwaitScreen(
                Format("{0} in sight, and free to click", name),
                [&] { return std::holds_alternative<Vector2>(FigureOnScreen(name)); }, 60);
            ClickAt(std::get<Vector2>(FigureOnScreen(name)));
            if (Find("Target/Name") && TextOf("Target/Name") == name) return;
            if (tries == kClickTries) throw StateError(Format("A click on {0} does not select the figure", name));
        }
    }

    void HoldKey(std::string_view name, double seconds) {
        user->Key(name, true);
        Play(seconds);
        user->Key(name, false);
        Play(kPressSeconds);
    }

    /// Keeps what the window shows as build/pictures/first-hour-`name`.png, and checks that it shows a picture: more
    /// than a plain field or two.
    void Look(const std::string& name) {
        Play(0.5);
        const Ref<Texture> picture = user->Picture();
        Files::Write(BuildFolders::Pictures() / ("first-hour-" + name + ".png"), picture->EncodePng());
        std::set<uint32_t> colours;
        for (const Pixel& pixel : picture->Pixels()) {
            colours.insert((uint32_t{pixel.r} << 16) | (uint32_t{pixel.g} << 8) | pixel.b);
            if (colours.size() > kFewestColours) break;
        }
        EXPECT_GT(colours.size(), kFewestColours) << "The window shows hardly anything at " << name;
    }

    /// A button of the row of functions, brought out first by its own button where it is in.
    void ClickFunction(std::string_view name) {
        const std::string path = Format("Functions/Row/{0}", name);
        const Ref<SceneObject> shown = Find(path);
        if (!shown || !CanTouch(shown)) Click("功能");
        Click(path);
    }

    /// The music goes quiet by the settings' slider, pressed at its left end; the game's other sounds stay.
    void SilenceTheMusic() {
        Click("設定");
        AwaitReachable("UISetting/Music");
        const Ref<SceneObject> slider = Get("UISetting/Music");
        const Rect track = slider->GetComponent<Widget>()->LocalRect();
        ClickAt(TouchRouter::LocalToScreen(slider, Vector2(track.x + 1, track.y + track.height / 2)));
        Look("16-music-off");
        Click("UISetting/Close");
    }

    /// The post's letter in the mailbox, and the potion that it brings.
    void ReadTheLetter() {
        Click("信件");
        AwaitShownText("有附件");
        Look("20-mailbox");
        Click("有附件");
        AwaitReachable("領取附件");
        Look("21-letter");
        Click("領取附件");
        AwaitShownText("沒有附件", 30);
        Look("22-letter-taken");
        Click("UIMail/Close");
    }

    /// A line to another player of the village, from the menu of his portrait, and his answer.
    void WriteTo(std::string_view name) {
        ClickFigure(name);
        AwaitReachable("Target/Portrait");
        Click("Target/Portrait");
        AwaitReachable("發送訊息");
        Look("26-player-menu");
        Click("發送訊息");
        AwaitShownText(Format("與 {0} 交談", name));
        Click("Input/Keyboard/Field");
        user->Type(kLine);
        AwaitShownText(kLine, 10);
        Look("27-line-typed");
        Click("發送");
        // The line shows in the conversation, and no longer in the field, where it was typed.
        AwaitScreen(
            "the line in the conversation", [&] { return ShowsText(kLine) && ShowsText("點這裡輸入要說的話"); }, 30);
        // The sample's traveller answers a first line a moment later.
        AwaitShownText("你好呀！陳伯就在村口，找他準沒錯。", 30);
        Look("28-answer");
        Click("UIRelations/Close");
    }

    /// The player market's goods for sale.
    void VisitTheMarket() {
        ClickFunction("Exchange");
        AwaitShownText("購買");
        AwaitShownText("山豬王");
        EXPECT_TRUE(ShowsText("賣家 馴獸師"));
        Look("29-market");
        Click("UIExchange/Close");
    }

    /// The workshop, with the sword of the bag chosen, on each of its pages, which says what the page would do with
    /// it and what that costs.
    void VisitTheWorkshop() {
        ClickFunction("Workshop");
        AwaitShownText("選一件裝備");
        ChooseInTheWorkshop(kSword);
        AwaitShownText("精煉到 +1");
        Look("30-workshop-refine");
        for (const WorkshopPage& page : kWorkshopPages) {
            Click(page.tab);
            AwaitShownText(page.shows, 10);
            EXPECT_TRUE(ShowsText(kSword)) << "The chosen piece's tip stays beside the " << page.tab << " page";
            Look(page.picture);
        }
        Click("UIWorkshop/Close");
    }

    /// A tap on each piece of the bag's row in turn, until the tip names the one looked for.
    void ChooseInTheWorkshop(std::string_view piece) {
        for (int32_t cell = 1; cell <= kWorkshopCarriedCells; ++cell) {
            Click(Format("UIWorkshop/Carried{0}", cell));
            if (ShowsText(piece)) return;
        }
        throw StateError(Format("The workshop's bag has no {0}", piece));
    }

    /// Where the map shows marks of that picture: the own player's arrow, the flag of where he walks to.
    std::vector<Vector2> MarksOnTheMap(std::string_view sprite) {
        std::vector<Vector2> places;
        for (const Ref<SceneObject>& mark : Get("CurMap/View/Offset/Marks")->Children()) {
            const Ref<WidgetSprite> picture = mark->GetComponent<WidgetSprite>();
            if (mark->Active() && picture && picture->SpriteName() == sprite) places.push_back(ScreenPosition(mark));
        }
        return places;
    }

    /// Where the map's picture is drawn now. It slides to keep the player's arrow in view, and its marks with it, so
    /// a place on the map is taken from there.
    Vector2 MapPicture() { return ScreenPosition(Get("CurMap/View/Offset/Chart")); }

    /// A click on the world map walks there, back to the village's square: a flag shows where, and the player's arrow
    /// goes to it.
    void WalkByTheMap() {
        Click("地圖");
        AwaitShownText("世界地圖");
        AwaitScreen(
            "the player's arrow", [&] { return MarksOnTheMap(kArrowMark).size() == 1; }, 30);
        Look("23-map");
        // The square in the village's middle, where the game begins, or else, from beside it, the road south of it,
        // which looks north over the square; a walk of a few steps would be over before it is seen.
        const Vector2 square = MapPicture();
        const Vector2 arrow = MarksOnTheMap(kArrowMark).front();
        const Vector2 there = glm::distance(arrow, square) > kMapStep ? square : square - Vector2(0, kMapStep);
        const float away = glm::distance(arrow, there);
        ClickAt(there);
        Vector2 flag = there - square;
        AwaitScreen(
            "the flag where the map was clicked",
            [&] {
                const std::vector<Vector2> flags = MarksOnTheMap(kFlagMark);
                return flags.size() == 1 && glm::distance(flags.front() - MapPicture(), flag) < kNearOnTheMap;
            },
            10);
        Look("24-map-walk");
        // The flag is followed where the map draws it, until the arrow reaches it and the flag goes.
        AwaitScreen(
            "the arrow at the flag",
            [&] {
                const Vector2 picture = MapPicture();
                if (const std::vector<Vector2> flags = MarksOnTheMap(kFlagMark); flags.size() == 1)
                    flag = flags.front() - picture;
                const std::vector<Vector2> arrows = MarksOnTheMap(kArrowMark);
                return arrows.size() == 1 && glm::distance(arrows.front() - picture, flag) < kNearOnTheMap;
            },
            60);
        EXPECT_GT(away, 2 * kNearOnTheMap) << "The map was clicked beside the arrow";
        Look("25-map-arrived");
        Click("UIWorldMap/Close");
    }

    /// Esc asks whether to leave, and leaving closes the window.
    void Leave() {
        HoldKey("Escape", kPressSeconds);
        AwaitReachable("離開");
        Look("39-leave");
        Click("離開");
        // Left alone, the program's own loop runs until the game quits, and the program then takes everything down.
        const Wall::time_point deadline = Wall::now() + std::chrono::seconds(kQuitSeconds);
        bool stillRunning = false;
        Callback<> watch = [&] {
            if (Wall::now() < deadline) return;
            stillRunning = true;
            Application::Quit();
        };
        FrameLoop::AddSystem(FramePhase::EndOfFrame, watch);
        engine->Run();
        FrameLoop::RemoveSystem(FramePhase::EndOfFrame, watch);
        EXPECT_FALSE(stillRunning) << "The game went on after 離開";
        StopEngine();
        EXPECT_FALSE(user->FindWindow(Application::kName)) << "The window stayed";
    }

    /// A tab of the workshop, what its page says of the bag's sword, and the picture taken of it.
    struct WorkshopPage {
        const char* tab;
        const char* shows;
        const char* picture;
    };
    static constexpr WorkshopPage kWorkshopPages[] = {
        {"鑲嵌", "開孔二：", "31-workshop-gems"},
        {"符文", "紫色以上的裝備才能附加符文。", "32-workshop-rune"},
        {"合成", "這件裝備不能合成。", "33-workshop-compose"},
        {"傳承", "這件裝備沒有精煉可以傳承。", "34-workshop-inherit"},
        {"名將", "鍛造 破軍名劍 一級", "35-workshop-famous"},
        {"坐騎", "選一件坐騎裝備。", "36-workshop-ride"},
        {"魂契", "疾風魂 未啟用", "37-workshop-soul"},
        {"分解", "VIP 6 起可用", "38-workshop-decompose"},
    };
    static constexpr const char* kSword = "青鋒劍";
    static constexpr int32_t kWorkshopCarriedCells = 6;
    static constexpr size_t kFewestColours = 64;
    /// What the forest asks of a role, as the tip says when it is less.
    static constexpr int32_t kForestLevel = 3;
    /// The name over the herbs that the elder's task gathers in the forest.
    static constexpr const char* kHerb = "藥草";
    static constexpr int32_t kClickTries = 20;
    static constexpr int32_t kQuitSeconds = 10;
    static constexpr const char* kLine = "hello from the well";
    /// From the map's middle, in pixels.
    static constexpr float kMapStep = 80;
    static constexpr float kNearOnTheMap = 20;
    static constexpr const char* kArrowMark = "dt_11";
    static constexpr const char* kFlagMark = "dt_12";
    static constexpr int32_t kHeardFrequency = 44100;
    static constexpr int32_t kHeardChannels = 2;
    /// The chime that the scene plays as it begins, a rising run of plucked notes, ends on C6; a moment of the output
    /// then holds more of that note than of anything else.
    static constexpr float kChimeTop = 1046.5f;
    static constexpr float kChimePurity = 0.3f;
    static constexpr size_t kChimeLead = 2;
    static constexpr float kSilence = 0.001f;

    VirtualDisplay display;
    std::optional<DisplayUser> user;

private:
    Wall::time_point mLastFrame = Wall::now();
};

JOURNEY(FirstHourJourney, FirstHour) {
    // At the first start, a reminder to agree to.
    OpenTheGame();
    AwaitShownText("溫馨提示", 120);
    Look("1-reminder");
    Click("同意");

    // The login window, with the sandbox's server.
    AwaitShownText("遊戲公告", 120);
    Look("2-news");
    Click("UIUpdateNotice/Close");
    AwaitReachable("進入遊戲");
    Look("3-login");
    Click("進入遊戲");

    // A new role: a school, a random name, and in.
    AwaitShownText("拜入門派", 120);
    Click("蒼嶽");
    Click("隨機");
    Look("4-new-role");
    Click("創建角色");
    AwaitShownText("選擇角色", 60);
    Look("5-roles");
    Click("進入遊戲");
    AwaitScreen(
        "the world", [&] { return ShowsText("暫無任務") && !ShowsText("正在進入遊戲"); }, 180);
    Look("6-village");

    // A few steps with the keyboard, then a click on the elder, which walks to him and talks.
    HoldKey("w", 1);
    Look("7-walked");
    ClickFigure("陳伯");
    AwaitReachable("好的");
    EXPECT_TRUE(ShowsText("任務獎勵"));
    Look("8-offer");
    Click("好的");

    // His task in the tracker: a click on its row lets it play itself, up to his words and a question.
    AwaitShownText("和陳伯談談");
    Click(ShownTextWith("和陳伯談談"));
    AwaitShownText("村外的野豬成群");
    Look("9-plot");
    // A slow reader lets the question's time run out once; the task asks again, and then he answers.
    AwaitReachable("野豬的事");
    EXPECT_TRUE(ShowsText("野豬都在哪裡？"));
    Look("10-question");
    AwaitScreen(
        "the question's time to run out", [&] { return !ShowsText("野豬的事"); }, 60);
    AwaitReachable("野豬的事");
    Look("11-question-again");
    Click("野豬的事");
    AwaitShownText("[0/5]");
    Look("12-boars");

    // A click on the row again: the task fights the boars, which bring a new role up to the forest's level, goes on
    // into the forest by itself to gather the herbs and brings them back, where the elder's reward is taken and his
    // next request accepted by their countdowns.
    Click(ShownTextWith("[0/5]"));
    AwaitShownText("止血草", 300);
    AwaitScreen(
        "the herbs of the forest in sight",
        [&] { return std::holds_alternative<Vector2>(FigureOnScreen(kHerb)) && ShowsText("[0/3]"); }, 120);
    EXPECT_GE(TryParse<int32_t>(TextOf("LeftTop/Level")).value_or(0), kForestLevel)
        << "The role entered the forest below its level";
    Look("13-herbs");
    AwaitShownText("任務獎勵", 300);
    Look("14-reward");
    AwaitShownText("捎信給阿蓮", 60);
    Look("15-letter");

    // The task carries the letter to 阿蓮 by the well. Then the elder has one more request, a look at the forest gate,
    // where a scene plays.
    AwaitShownText("赤玉戒", 120);
    AwaitShownText("暫無任務");
    // Nothing is left for the automatic task to do, and a click on the elder goes to him.
    ClickFigure("陳伯");
    AwaitReachable("好的");
    Look("16-gate-offer");
    Click("好的");
    AwaitShownText("黑松林口");
    SilenceTheMusic();
    Click(ShownTextWith("黑松林口"));
    const size_t heardFrom = HeardSoFar().size();
    AwaitShownText("先別急著進林子", 180);
    const size_t heardAtStart = HeardSoFar().size();
    Look("17-scene");
    AwaitShownText("山賊在黑松林裡出沒", 60);
    Look("18-scene-elder");
    ExpectTheChime(heardFrom, heardAtStart);
    // Back to the elder with what was seen there, by the row once more: his reward ends the task.
    AwaitShownText("可交付", 60);
    Click(ShownTextWith("可交付"));
    AwaitShownText("任務獎勵", 120);
    Look("19-hand-in");
    AwaitShownText("暫無任務", 60);
    ReadTheLetter();
    // Back in the village by the world map, where the travellers are.
    WalkByTheMap();
    WriteTo("柳如煙");
    VisitTheMarket();
    VisitTheWorkshop();
    Leave();
}

}  // namespace
