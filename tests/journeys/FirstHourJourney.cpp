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
#include "sandbox/features/Guide.h"
#include "sandbox/features/Mounts.h"
#include "support/engine/BuildFolders.h"
#include "support/engine/Tones.h"
#include "support/engine/VirtualDisplay.h"
#include "support/game/PlayTest.h"
#include "widgets/Widget.h"
#include "widgets/WidgetSprite.h"
#include "widgets/text/WidgetLabel.h"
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

    /// The wall's time `seconds` from now.
    static Wall::time_point In(double seconds) {
        return Wall::now() + std::chrono::duration_cast<Wall::duration>(std::chrono::duration<double>(seconds));
    }

    /// Lets the game run for `seconds` of the wall's time, drawing into its window.
    void Play(double seconds) {
        const Wall::time_point end = In(seconds);
        do Frame();
        while (Wall::now() < end);
    }

    void Frame() {
        const Wall::time_point now = Wall::now();
        const double passed = std::chrono::duration<double>(now - mLastFrame).count();
        mLastFrame = now;
        engine->Step(std::clamp(passed, kFrameSeconds / 4, kLongestStep), true);
    }

    /// Plays until the screen shows what `condition` looks for, for at most `seconds` of the wall's time. A wait that
    /// gives up says what the screen shows, and what `seen` tells of the thing waited for.
    void AwaitScreen(std::string_view what, const std::function<bool()>& condition, double seconds = 60,
                     const std::function<std::string()>& seen = {}) {
        const Wall::time_point end = In(seconds);
        while (!condition()) {
            if (Wall::now() >= end)
                throw StateError(Format("Gave up waiting for {0} after {1} s{2}; the screen shows: {3}", what, seconds,
                                        seen ? "; " + seen() : std::string(), Text::Join(ShownTexts(), " | ")));
            Frame();
        }
    }

    void AwaitShownText(std::string_view piece, double seconds = 60) {
        AwaitScreen(
            Format("\"{0}\"", piece), [&] { return ShowsText(piece); }, seconds);
    }

    /// What the screen shows as `what`, where it takes a touch; empty while it does not.
    Ref<SceneObject> Reachable(std::string_view what) {
        Ref<SceneObject> shown = Find(what);
        return shown && CanTouch(shown) ? shown : nullptr;
    }

    /// Why a touch does not reach what the screen shows as `what`.
    std::string WhyUnreachable(std::string_view what) {
        const Ref<SceneObject> shown = Find(what);
        if (!shown) return Format("\"{0}\" is not on the screen", what);
        return Format("\"{0}\" {1}", what, OutOfReach(shown).value_or("takes a touch now"));
    }

    void AwaitReachable(std::string_view what, double seconds = 60) {
        AwaitScreen(
            Format("\"{0}\" to take a touch", what), [&] { return static_cast<bool>(Reachable(what)); }, seconds,
            [&] { return WhyUnreachable(what); });
    }

    /// Where the display's pointer goes for a place of the screen, whose rows count from the bottom.
    std::pair<int32_t, int32_t> OnTheWindow(Vector2 place) const {
        return {static_cast<int32_t>(std::lround(place.x)),
                static_cast<int32_t>(std::lround(static_cast<float>(Screen::Height()) - 1 - place.y))};
    }

    /// A click of the left button where the screen shows `what`, which is to take it. The pointer waits over it
    /// until it stands still there, as a hand waits for what slides in.
    void Click(std::string_view what) {
        ClickStill(
            Format("\"{0}\" to take a touch", what), [&] { return Reachable(what); }, 60,
            [&] { return WhyUnreachable(what); });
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
                [&] { return std::holds_alternative<Vector2>(FigureOnScreen(name)); }, 60,
                [&] {
                    const std::variant<Vector2, std::string> place = FigureOnScreen(name);
                    const std::string* why = std::get_if<std::string>(&place);
                    return Format("{0} {1}", name, why ? *why : "is in sight now");
                });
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

    /// Keeps what the window shows as build/pictures/first-hour-NN-`name`.png, numbered in the order taken, and checks
    /// that it shows a picture: more than a plain field or two.
    void Look(std::string_view name) {
        Play(0.5);
        const Ref<Texture> picture = user->Picture();
        Files::Write(BuildFolders::Pictures() / Format("first-hour-{0:D2}-{1}.png", ++mPictures, name),
                     picture->EncodePng());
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
        if (!Reachable(path)) Click("功能");
        Click(path);
    }

    /// The guide that a new role meets at its first entry: each step rings a control and says what to do with it, and
    /// a click in the ring does it. It leads to the bag and has the sword put on.
    void FollowTheGuide() {
        for (const GuideStep& step : kGuideSteps) {
            AwaitShownText(step.says, 30);
            if (step.picture) Look(step.picture);
            ClickStill("the guide's ring", [&] { return Find(kGuideRing); });
        }
        AwaitScreen(
            "the end of the guide", [&] { return !ShowsText(kGuideSteps[std::size(kGuideSteps) - 1].says); }, 10);
        AwaitScreen(
            "the bag to close", [&] { return !IsShown("UIBag/Close"); }, 10);
    }

    /// A click where the screen shows what `find` finds once it stands still, whether or not it takes the touch
    /// itself, as the guide's ring, which lets the touch through to what it rings, or a line of the chat.
    Vector2 ClickStill(std::string_view what, const std::function<Ref<SceneObject>()>& find, double seconds = 30,
                       const std::function<std::string()>& seen = {}) {
        for (int32_t tries = 0;; ++tries) {
            AwaitScreen(
                what, [&] { return static_cast<bool>(find()); }, seconds, seen);
            const Vector2 place = ScreenPosition(find());
            PointAt(place);
            if (const Ref<SceneObject> shown = find(); shown && glm::distance(ScreenPosition(shown), place) < 1) {
                PressAt(place);
                return place;
            }
            if (tries == kClickTries) throw StateError(Format("{0} does not hold still", what));
        }
    }

    /// The seconds that a countdown of the dialog shows as left, as "6秒後自動領取" for the reward; none while it shows
    /// none.
    std::optional<int32_t> SecondsLeftTo(std::string_view then) {
        const std::string countdown = Format("秒後{0}", then);
        for (const std::string& text : ShownTexts())
            if (const size_t at = text.find(countdown); at != std::string::npos && at + countdown.size() == text.size())
                return TryParse<int32_t>(std::string_view(text).substr(0, at));
        return std::nullopt;
    }

    /// The newest line of the chat's window that says `piece`.
    Ref<SceneObject> ChatLineWith(std::string_view piece) {
        Ref<SceneObject> found;
        if (const Ref<SceneObject> lines = Find("dragObject/View/Items"))
            for (const Ref<WidgetLabel>& label : lines->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
                if (label->Owner()->Name() == "Content" && Text::Contains(label->Text(), piece)) found = label->Owner();
        return found;
    }

    /// The wardrobe's two-seated horse, taken and then chosen to ride; mounted by the stick, it seats a teammate behind
    /// at a click on the mark of 共乘 on the team's page.
    void RideTogether(std::string_view mate) {
        ClickFunction("Wardrobe");
        AwaitReachable(kSharedHorse);
        const std::string caption = Format("{0}/Label", kSharedHorse);
        for (const char* next : {"選用", "使用中"}) {
            Click(kSharedHorse);
            AwaitScreen(
                Format("\"{0}\" on the horse's button", next), [&] { return TextOf(caption) == next; }, 10);
        }
        // It stands as high as the screen at its side: the main screen gives way to it, and the figure stays in view.
        for (const char* part : {"功能", "自動", "商城"})
            EXPECT_FALSE(ShowsText(part)) << part << " shows beside the wardrobe";
        Look("wardrobe");
        Click("UIWardrobe/Close");
        // The mate's row on the team's page offers him the second seat once the rider is up, then to set him down once
        // he sits behind, and nothing once both are on foot again.
        Click("隊伍");
        AwaitScreen(
            Format("{0} on the team's page", mate),
            [&] { return IsShown("Mate1/Name") && TextOf("Mate1/Name") == mate; }, 10);
        EXPECT_FALSE(ShowsText(kOfferSeat)) << "The second seat is offered on foot";
        Click("joystick");
        AwaitShownText(kOfferSeat, 10);
        Click("Mate1/Ride");
        AwaitShownText(Format("{0}坐上了坐騎", mate), 10);
        AwaitShownText(kSetDown, 10);
        Look("riding-together");
        Click("joystick");
        AwaitScreen(
            "the mate's row to offer no seat",
            [&] { return IsShown("Mate1/Name") && !ShowsText(kSetDown) && !ShowsText(kOfferSeat); }, 10);
        Click("任務");
    }

    /// A tap on a row of the world map's list of people walks to that one and talks.
    void GoByTheMapTo(std::string_view row) {
        Click("地圖");
        AwaitShownText("世界地圖");
        Click(row);
        Click("UIWorldMap/Close");
    }

    /// Among the boars one is chosen as the target; the attack button, held, runs to it and strikes until it falls, and
    /// what it leaves flies into the bag.
    void SlayABoar() {
        AwaitScreen(
            "a boar as the target", [&] { return Find("Target/Name") && TextOf("Target/Name") == kBoar; }, 30);
        Look("boar-targeted");
        if (ShowsText(kTusk)) throw StateError("A tusk lies in sight before any boar has fallen");
        AwaitReachable(kAttack);
        PointAt(ScreenPosition(Get(kAttack)));
        user->Button(1, true);
        // The held attack takes the next boar as soon as one falls, so that the frame of the target may say "死亡" for
        // no frame at all; what the boar leaves lies in sight for certain.
        AwaitScreen(
            "a boar to fall", [&] { return ShowsText("死亡") || ShowsText(kTusk); }, 60);
        user->Button(1, false);
        Play(kPressSeconds);
        AwaitShownText(kTusk, 10);
        Look("boar-slain");
        AwaitScreen(
            "the tusk to fly into the bag", [&] { return !ShowsText(kTusk); }, 30);
    }

    /// The merchant, found in the world map's list of people, which walks to her, lends a horse, which a click on the
    /// stick mounts and another leaves; a second word with her is a flight over the village.
    void RideAndFly() {
        GoByTheMapTo(kMerchantRow);
        AwaitShownText("點一下搖桿就能上馬", 30);
        Look("horse-lent");
        Click("joystick");
        Play(kMountSeconds);
        HoldKey("w", 1);
        Look("riding");
        Click("joystick");
        Play(kMountSeconds);
        GoByTheMapTo(kMerchantRow);
        Play(kFlightSeconds / 2);
        Look("flying");
        // The rest of the round, and a moment to land.
        Play(kFlightSeconds / 2 + 1);
        Look("landed");
    }

    /// The music goes quiet by the settings' slider, pressed at its left end; the game's other sounds stay.
    void SilenceTheMusic() {
        Click("設定");
        AwaitReachable("UISetting/Music");
        const Ref<SceneObject> slider = Get("UISetting/Music");
        const Rect track = slider->GetComponent<Widget>()->LocalRect();
        ClickAt(TouchRouter::LocalToScreen(slider, Vector2(track.x + 1, track.y + track.height / 2)));
        Look("music-off");
        Click("UISetting/Close");
    }

    /// The pedlar, found in the world map's list of people, asks to be seen to the village gate and then to take his
    /// word to the merchant. His row plays it all; his is no task of the main line, so that the task answers her
    /// question by itself, and the countdowns take her reward.
    void SeeThePedlarOff() {
        GoByTheMapTo(kPedlarRow);
        AwaitReachable("好的");
        Click("好的");
        AwaitShownText("護送行商到村口");
        Click(ShownTextWith("護送行商到村口"));
        AwaitShownText(kPedlarsWord, 180);
        Look("pedlar-word");
        AwaitScreen(
            "the word passed on with no click", [&] { return !ShowsText("把口信帶給阿蓮"); }, 20);
        AwaitShownText("任務獎勵", 60);
        EXPECT_TRUE(ShowsText("這一程就算走完")) << "her hand-in speaks as one";
        Look("pedlar-hand-in");
        AwaitShownText("暫無任務", 30);
    }

    /// The post's letter in the mailbox, and the potion that it brings.
    void ReadTheLetter() {
        Click("信件");
        AwaitShownText("有附件");
        Look("mailbox");
        Click("有附件");
        AwaitReachable("領取附件");
        EXPECT_TRUE(ShowsText("金創藥")) << "The letter names no potion";
        Look("mail-letter");
        Click("領取附件");
        AwaitShownText("沒有附件", 30);
        Look("letter-taken");
        Click("UIMail/Close");
    }

    /// A line to another player of the village, from the menu of his portrait, and his answer, which the chat's
    /// private page keeps; then a friend request, which he takes, and an invitation to the team, which he joins.
    void MeetTheTraveller(std::string_view name) {
        OpenTheMenuOf(name);
        Look("player-menu");
        Click("發送訊息");
        AwaitShownText(Format("與 {0} 交談", name));
        Click("Input/Keyboard/Field");
        user->Type(kLine);
        AwaitShownText(kLine, 10);
        Look("line-typed");
        Click("發送");
        // The line shows in the conversation, and no longer in the field, where it was typed.
        AwaitScreen(
            "the line in the conversation", [&] { return ShowsText(kLine) && ShowsText("點這裡輸入要說的話"); }, 30);
        // The sample's traveller answers a first line a moment later.
        AwaitShownText(kAnswer, 30);
        Look("answer");
        Click("UIRelations/Close");

        // Both lines are on the chat's private page, where a click on his answers him.
        Click("QuickChat/Strip");
        Click("channel_-1");
        AwaitScreen(
            "both lines among the private ones", [&] { return ShowsText(kLine) && ShowsText(kAnswer); }, 10);
        Look("private-lines");
        ClickStill("his answer in the chat", [&] { return ChatLineWith(kAnswer); });
        AwaitShownText(Format("與 {0} 交談", name), 10);
        Click("UIRelations/Close");
        if (IsShown("chatCloseBtn")) Click("chatCloseBtn");

        OpenTheMenuOf(name);
        Click("加為好友");
        AwaitShownText(Format("你與{0}成為了好友", name), 30);
        OpenTheMenuOf(name);
        Click("邀請組隊");
        Click("隊伍");
        AwaitScreen(
            "him in the team", [&] { return IsShown("Mate1/Name") && TextOf("Mate1/Name") == name; }, 30);
        Look("team");
        Click("任務");
    }

    /// A click on the player, and one on his portrait in the frame of the target, bring out what can be done with him.
    void OpenTheMenuOf(std::string_view name) {
        ClickFigure(name);
        Click("Target/Portrait");
        AwaitReachable("發送訊息");
    }

    /// The player market's goods for sale.
    void VisitTheMarket() {
        ClickFunction("Exchange");
        AwaitShownText("購買");
        AwaitShownText("山豬王");
        EXPECT_TRUE(ShowsText("賣家 馴獸師"));
        Look("market");
        Click("UIExchange/Close");
    }

    /// The workshop, with the sword that the guide had put on chosen, on each of its pages, which says what the page
    /// would do with it and what that costs.
    void VisitTheWorkshop() {
        ClickFunction("Workshop");
        AwaitShownText("選一件裝備");
        Click("UIWorkshop/WEAPON");
        AwaitShownText(kSword, 10);
        AwaitShownText("精煉到 +1", 10);
        Look("workshop-refine");
        for (const WorkshopPage& page : kWorkshopPages) {
            Click(page.tab);
            AwaitShownText(page.shows, 10);
            EXPECT_TRUE(ShowsText(kSword)) << "The chosen piece's tip stays beside the " << page.tab << " page";
            Look(page.picture);
        }
        Click("UIWorkshop/Close");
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

    /// The name that the map writes over a place, as the boars' over their meadow.
    Ref<SceneObject> NameOnTheMap(std::string_view name) {
        if (const Ref<SceneObject> marks = Find("CurMap/View/Offset/Marks"))
            for (const Ref<WidgetLabel>& label : marks->GetComponentsInChildren<WidgetLabel>(Hidden::Skip))
                if (Text::Contains(label->Text(), name)) return label->Owner();
        return nullptr;
    }

    /// Drags the map's picture, as a finger does, until what `find` finds lies in its view, where a click reaches the
    /// picture.
    void BringIntoTheMapsView(const std::function<Ref<SceneObject>()>& find) {
        constexpr int32_t kMostDrags = 3;
        constexpr int32_t kDragSteps = 20;
        const Ref<SceneObject> chart = Get("CurMap/View/Offset/Chart");
        const Vector2 middle = ScreenPosition(Get("CurMap/Border"));
        const auto inView = [&] { return TouchRouter::HitTest(ScreenPosition(find())).object == chart; };
        for (int32_t drag = 0; drag < kMostDrags && !inView(); ++drag) {
            const Vector2 end = middle + (middle - ScreenPosition(find())) * 0.9f;
            PointAt(middle);
            user->Button(1, true);
            for (int32_t step = 1; step <= kDragSteps; ++step) {
                const auto [x, y] = OnTheWindow(glm::mix(middle, end, static_cast<float>(step) / kDragSteps));
                user->MoveTo(x, y);
                Play(kFrameSeconds);
            }
            user->Button(1, false);
            Play(kPressSeconds);
        }
        if (!inView()) throw StateError("The place stays out of the world map's view");
    }

    /// Where the map's picture is drawn now. It slides to keep the player's arrow in view, and its marks with it, so
    /// a place on the map is taken from there.
    Vector2 MapPicture() { return ScreenPosition(Get("CurMap/View/Offset/Chart")); }

    /// A click on the world map walks there, to the boars' meadow: a flag shows where, and the player's arrow goes to
    /// it. The map's other pages show the camp's cities and the camps.
    void WalkByTheMap() {
        Click("地圖");
        AwaitShownText("世界地圖");
        AwaitScreen(
            "the player's arrow", [&] { return MarksOnTheMap(kArrowMark).size() == 1; }, 30);
        Look("map");
        BringIntoTheMapsView([&] { return NameOnTheMap(kBoar); });
        const Vector2 picture = MapPicture();
        const Vector2 arrow = MarksOnTheMap(kArrowMark).front();
        const Vector2 there = ClickStill("the boars' meadow on the map", [&] { return NameOnTheMap(kBoar); });
        const float away = glm::distance(arrow, there);
        Vector2 flag = there - picture;
        AwaitScreen(
            "the flag where the map was clicked",
            [&] {
                const std::vector<Vector2> flags = MarksOnTheMap(kFlagMark);
                return flags.size() == 1 && glm::distance(flags.front() - MapPicture(), flag) < kNearOnTheMap;
            },
            10);
        Look("map-walk");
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
        Look("map-arrived");
        // The camp's cities, with the forest's owner, and the camps of the world.
        Click("陣營");
        AwaitShownText("松風", 10);
        Look("map-cities");
        Click("天下");
        AwaitShownText("赤霞", 10);
        EXPECT_TRUE(ShowsText("玄川"));
        Look("map-camps");
        Click("UIWorldMap/Close");
    }

    /// Esc asks whether to leave, and leaving closes the window.
    void Leave() {
        HoldKey("Escape", kPressSeconds);
        AwaitReachable("離開");
        Look("leave");
        Click("離開");
        // Left alone, the program's own loop runs until the game quits, and the program then takes everything down.
        const Wall::time_point deadline = In(kQuitSeconds);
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
        {"鑲嵌", "開孔二：", "workshop-gems"},
        {"符文", "紫色以上的裝備才能附加符文。", "workshop-rune"},
        {"合成", "這件裝備沒有合成的配方", "workshop-compose"},
        {"傳承", "這件裝備沒有精煉可以傳承。", "workshop-inherit"},
        {"名將", "鍛造 破軍名劍 一級", "workshop-famous"},
        {"坐騎", "選一件坐騎裝備。", "workshop-ride"},
        {"魂契", "疾風魂 未啟用", "workshop-soul"},
        {"分解", "VIP 6 起可用", "workshop-decompose"},
    };
    /// A step of the guide, what it says, and the picture taken of it.
    struct GuideStep {
        const char* says;
        const char* picture;
    };
    static constexpr GuideStep kGuideSteps[] = {
        {"點這裡打開看看", "guide-bag"},
        {"先點一下選中它", nullptr},
        {"把青鋒劍佩在身上", "guide-sword"},
        {"點這裡收起背包", nullptr},
    };
    static constexpr const char* kGuideRing = "CirclePanel/quan";
    static constexpr const char* kBoar = "野豬";
    /// The attack button, the large moon.
    static constexpr const char* kAttack = "Slot1";
    static constexpr const char* kAnswer = "你好呀！陳伯就在井邊，找他準沒錯。";
    static constexpr const char* kSword = "青鋒劍";
    /// The button of the wardrobe's two-seated horse.
    static constexpr const char* kSharedHorse = "Horse2/Act";
    /// What the mate's row of the team's page offers a rider with a free seat, and one who carries him.
    static constexpr const char* kOfferSeat = "共乘";
    static constexpr const char* kSetDown = "請下";
    /// The merchant's row of the world map's list of people.
    static constexpr const char* kMerchantRow = "阿蓮(雜貨商)";
    /// The pedlar's row there, and the word that he sends to the merchant, which is the player's answer to her.
    static constexpr const char* kPedlarRow = "行商(過路的行商)";
    static constexpr const char* kPedlarsWord = "妳訂的貨過幾天就到。";
    /// What a boar leaves beside its coins.
    static constexpr const char* kTusk = "野豬獠牙";
    /// How long a rider takes to get on or off.
    static constexpr double kMountSeconds = 1.5;
    /// The flight over the village, in seconds.
    static constexpr double kFlightSeconds = static_cast<double>(sandbox::kFlightTicks) / sandbox::kTicksPerSecond;
    static constexpr size_t kFewestColours = 64;
    /// What the forest asks of a role, as the tip says when it is less.
    static constexpr int32_t kForestLevel = 3;
    /// The name over the herbs that the elder's task gathers in the forest.
    static constexpr const char* kHerb = "止血草";
    static constexpr int32_t kClickTries = 20;
    /// What the end of the task leaves of the reward's countdown, from when it was read, the click's time included: the
    /// second by which a countdown that rounds up may be short of what it shows, and one more for the frames.
    static constexpr int32_t kRewardMargin = 2;
    static constexpr int32_t kQuitSeconds = 10;
    static constexpr const char* kLine = "hello from the well";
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
    int32_t mPictures = 0;
};

JOURNEY(FirstHourJourney, FirstHour) {
    // As under ./run, a new role is led by the guide.
    sandbox::LeadNewRoles(servers.game);

    // At the first start, a reminder to agree to.
    OpenTheGame();
    AwaitShownText("溫馨提示", 120);
    Look("reminder");
    Click("同意");

    // The login window, with the sandbox's server.
    AwaitShownText("遊戲公告", 120);
    Look("news");
    Click("UIUpdateNotice/Close");
    AwaitReachable("進入遊戲");
    Look("login");
    Click("進入遊戲");

    // A new role: a school, a random name, and in.
    AwaitShownText("拜入門派", 120);
    Click("蒼嶽");
    Click("隨機");
    Look("new-role");
    Click("創建角色");
    AwaitShownText("選擇角色", 60);
    Look("roles");
    Click("進入遊戲");
    AwaitScreen(
        "the world", [&] { return ShowsText("暫無任務") && !ShowsText("正在進入遊戲"); }, 180);
    // The guide takes the screen at once, so the village is first seen behind it.
    FollowTheGuide();

    // A few steps with the keyboard, then a click on the elder, which walks to him and talks.
    HoldKey("w", 1);
    Look("walked");
    ClickFigure("陳伯");
    AwaitReachable("好的");
    EXPECT_TRUE(ShowsText("任務獎勵"));
    Look("offer");
    Click("好的");

    // His task in the tracker: a click on its row lets it play itself, up to his words and a question.
    AwaitShownText("和陳伯談談");
    Click(ShownTextWith("和陳伯談談"));
    AwaitShownText("村外的野豬成群");
    EXPECT_TRUE(Reachable("joystick")) << "his words cover the stick";
    Look("plot");
    // A slow reader lets the question's time run out once; the task asks again, and then he answers.
    AwaitReachable("野豬的事");
    EXPECT_TRUE(ShowsText("野豬都在哪裡？"));
    Look("question");
    AwaitScreen(
        "the question's time to run out", [&] { return !ShowsText("野豬的事"); }, 60);
    AwaitReachable("野豬的事");
    Look("question-again");
    Click("野豬的事");
    AwaitShownText("[0/5]");
    Look("boars");

    // A click on the row again: the task fights the boars, which bring a new role up to the forest's level, goes
    // on into the forest by itself to gather the herbs and brings them back, where the elder's reward is taken and his
    // next request accepted by their countdowns.
    Click(ShownTextWith("[0/5]"));
    AwaitShownText("止血草", 300);
    AwaitScreen(
        "the herbs of the forest in sight",
        [&] { return std::holds_alternative<Vector2>(FigureOnScreen(kHerb)) && ShowsText("[0/3]"); }, 120);
    EXPECT_GE(TryParse<int32_t>(TextOf("LeftTop/Level")).value_or(0), kForestLevel)
        << "The role entered the forest below its level";
    Look("herbs");
    AwaitShownText("任務獎勵", 300);
    Look("reward");
    AwaitShownText("捎信給阿蓮", 60);
    Look("task-letter");

    // The task carries the letter to 阿蓮 by the well. Then the elder has one more request, a look at the forest gate,
    // where a scene plays.
    AwaitShownText("赤玉戒", 120);
    AwaitShownText("暫無任務");
    // Nothing is left for the automatic task to do, and a click on the elder goes to him.
    ClickFigure("陳伯");
    AwaitReachable("好的");
    Look("gate-offer");
    Click("好的");
    AwaitShownText("黑松林口");
    SilenceTheMusic();
    Click(ShownTextWith("黑松林口"));
    const size_t heardFrom = HeardSoFar().size();
    AwaitShownText("先別急著進林子", 180);
    const size_t heardAtStart = HeardSoFar().size();
    Look("scene");
    AwaitShownText("山賊在黑松林裡出沒", 60);
    Look("scene-elder");
    ExpectTheChime(heardFrom, heardAtStart);
    // Back to the elder with what was seen there, by the row once more: his reward, taken at once, ends the task.
    AwaitShownText("可交付", 60);
    Click(ShownTextWith("可交付"));
    AwaitShownText("任務獎勵", 120);
    EXPECT_TRUE(ShowsText("村裡心裡就有個底")) << "his hand-in speaks as one";
    Look("hand-in");
    // The task ends well before the countdown, which counts whole seconds, would take the reward by itself.
    const int32_t left = SecondsLeftTo("自動領取").value_or(0);
    const Wall::time_point read = Wall::now();
    ASSERT_GT(left, kRewardMargin) << "The reward shows no countdown that a click could be quicker than";
    Click("好的");
    AwaitShownText("暫無任務",
                   std::max(0.0, left - kRewardMargin - std::chrono::duration<double>(Wall::now() - read).count()));
    ReadTheLetter();
    // The travellers and the merchant by the well; then a walk by the world map to the boars, to fight one by hand.
    MeetTheTraveller("柳如煙");
    RideAndFly();
    RideTogether("柳如煙");
    WalkByTheMap();
    SlayABoar();
    SeeThePedlarOff();
    VisitTheMarket();
    VisitTheWorkshop();
    Leave();
}

}  // namespace
