/*
 * Runs an engine inside a test and drives it frame by frame. Starting resets what the process
 * shares (random seed, time scale, shader globals, quality, secret store) before the engine and
 * then the host are made, so that one test does not colour the next. Waits and input helpers come
 * down to `RunFrames`, and game time moves only as frames are stepped. The end of a test stops the
 * engine first and judges the log afterwards, so errors logged while stopping count too.
 */
#include "support/engine/EngineTest.h"

#include "base/Files.h"
#include "base/Text.h"
#include "engine/bundle/BundleManifest.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/shaders/Shader.h"
#include "engine/scene/Random.h"
#include "engine/storage/Secrets.h"
#include "engine/web/WebRequest.h"
#include "support/engine/BuildFolders.h"

namespace {

/// Real time that a wait gives to other threads in each frame, as a share of the game time that it has taken so far.
constexpr double kPatienceGrowth = 0.001;
// Without a request the pause reaches this cap after 4 s of game time; with one running, after 2
// s, as 0.002 + 2 * 0.001 = 0.004.
constexpr double kMostPatience = 0.004;
/// And at least this, in seconds, while a request is out.
constexpr double kRequestPatience = 0.002;

// Refers to the fixture's map instead of owning one, so secrets outlast a restart of the engine
// within a test. The map must outlive the store, which is why `TearDown` takes the store away.
class MemorySecrets final : public SecretStore {
public:
    explicit MemorySecrets(std::map<std::string, std::string>& secrets) : mSecrets(secrets) {}

    bool Store(const std::string& account, const std::string& secret) override {
        mSecrets[account] = secret;
        return true;
    }

    std::optional<std::string> Read(const std::string& account) override {
        return mSecrets.contains(account) ? std::optional(mSecrets[account]) : std::nullopt;
    }

    void Remove(const std::string& account) override { mSecrets.erase(account); }

private:
    std::map<std::string, std::string>& mSecrets;
};

}  // namespace

// `options` reads `dataFolder` and `clock`, so both must stay declared before it in the class:
// members are initialised in that order.
EngineTest::EngineTest()
    : options{.contentPath = BuildFolders::Content(),
              .dataPath = dataFolder.Path(),
              .display = EngineOptions::Display::OffScreen,
              .sound = AudioOutput::Mode::Silent,
              .steppedClock = clock} {}

void EngineTest::StartEngine() {
    Random::Seed(1);
    Time::SetScale(1);
    // What an earlier engine of this process drew with.
    Shader::Globals().Clear();
    RenderQuality::Current() = {};
    Secrets::SetStore(std::make_unique<MemorySecrets>(mSecrets));
    engine.emplace(options);
    host.emplace();
}

void EngineTest::StopEngine() {
    engine.reset();
    host.reset();
    mBundles.clear();
}

void EngineTest::TearDown() {
    StopEngine();
    Secrets::SetStore(nullptr);
    std::vector<std::string> errors = log.Take();
    // An error is struck out by the first text that it contains. Two expected texts that fit the
    // same single error therefore fail the test, as the second finds nothing left.
    for (const std::string& expected : mExpectedErrors) {
        const auto matches = [&](const std::string& error) { return Text::Contains(error, expected); };
        EXPECT_GT(std::erase_if(errors, matches), 0u) << "No error was logged with: " << expected;
    }
    EXPECT_THAT(errors, testing::IsEmpty()) << "Errors were logged";
}

void EngineTest::RunFrames(int64_t count) {
    for (; count > 0; --count) engine->Step(kFrameSeconds);
}

testing::AssertionResult EngineTest::RunUntil(const std::function<bool()>& condition, double seconds) {
    // The condition is tried before the first frame, so one that already holds costs no game time.
    // Otherwise the default 20 s allow about 1000 frames of 0.02 s.
    for (double waited = 0; !condition(); waited += kFrameSeconds) {
        if (waited >= seconds) return testing::AssertionFailure() << "still not so after " << seconds << " s";
        const double patience = waited * kPatienceGrowth + (WebRequest::IsAnyRunning() ? kRequestPatience : 0);
        std::this_thread::sleep_for(std::chrono::duration<double>(std::min(patience, kMostPatience)));
        RunFrames();
    }
    return testing::AssertionSuccess();
}

Ref<Bundle> EngineTest::OpenBundle(const std::string& name) {
    const auto open = [this](const std::string& one) {
        Ref<Bundle>& bundle = mBundles[one];
        // A bundle that was closed in the meantime is opened anew; one still open is shared.
        if (!bundle || !bundle->IsOpen()) bundle = Bundle::Open(Application::ContentPath() + "/" + one);
        if (!bundle) throw FileError("There is no bundle " + one);
        return bundle;
    };
    const auto manifest = open(BundleManifest::kBundleName)->Load<BundleManifest>(BundleManifest::kAssetName);
    for (const std::string& needed : manifest->AllDependencies(name)) open(needed);
    return open(name);
}

void EngineTest::RunQueuedInput() {
    while (Input::HasQueuedEvents()) RunFrames();
}

// With no frames the loop in `Drag` is skipped, and with it the division by `frames`; only down
// and up are sent.
void EngineTest::Tap(Vector2 position) { Drag(position, position, 0); }

void EngineTest::Drag(Vector2 from, Vector2 to, int32_t frames) {
    Input::Inject(InputEvent::FingerDown{0, from});
    RunQueuedInput();
    for (int32_t frame = 1; frame <= frames; ++frame) {
        // The last move lands on `to` itself: from x = 0 to 100 in 10 frames the finger passes 10,
        // 20 and so on up to 100.
        Input::Inject(
            InputEvent::FingerMove{0, glm::mix(from, to, static_cast<float>(frame) / static_cast<float>(frames))});
        RunQueuedInput();
    }
    Input::Inject(InputEvent::FingerUp{0, to});
    RunQueuedInput();
}

void EngineTest::PressKey(Key key) {
    Input::Inject(InputEvent::KeyChange{key, true});
    Input::Inject(InputEvent::KeyChange{key, false});
    RunQueuedInput();
}

void EngineTest::Type(const std::string& text) {
    Input::Inject(InputEvent::Text{text});
    RunQueuedInput();
}

Ref<Texture> EngineTest::TakePicture(const std::string& name) {
    const Ref<Texture> picture = Graphics::CaptureScreen();
    Files::Write(BuildFolders::Pictures() / (name + ".png"), picture->EncodePng());
    return picture;
}
