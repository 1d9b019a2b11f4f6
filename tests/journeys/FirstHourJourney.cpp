#include <chrono>
#include <thread>

#include "app/GameInit.h"
#include "base/Files.h"
#include "base/Text.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Texture.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/Tones.h"
#include "support/engine/VirtualDisplay.h"
#include "support/game/PlayTest.h"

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

    /// A click of the left button where the screen shows `what`, which is to take it.
    void Click(std::string_view what) {
        AwaitReachable(what);
        ClickAt(ScreenPosition(Get(what)));
    }

    void ClickAt(Vector2 place) {
        const auto [x, y] = OnTheWindow(place);
        user->MoveTo(x, y);
        Play(kPressSeconds);
        user->Button(1, true);
        Play(kPressSeconds);
        user->Button(1, false);
        Play(kPressSeconds);
    }

    /// A click on a figure of the world, a little below the name that floats over its head.
    void ClickFigure(std::string_view name) {
        AwaitScreen(
            Format("{0} in sight", name), [&] { return static_cast<bool>(Find(name)); }, 60);
        ClickAt(ScreenPosition(Get(name)) - Vector2(0, kPlateAboveBody));
    }

    /// The whole text of a label that is shown and contains `piece`.
    std::string ShownTextWith(std::string_view piece) {
        for (const std::string& text : ShownTexts())
            if (Text::Contains(text, piece)) return text;
        throw StateError(
            Format("No text on the screen contains \"{0}\"; it shows: {1}", piece, Text::Join(ShownTexts(), " | ")));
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

    static constexpr size_t kFewestColours = 64;
    /// In pixels, at the camera's usual distance.
    static constexpr float kPlateAboveBody = 70;
    static constexpr int32_t kHeardFrequency = 44100;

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
}

}  // namespace
