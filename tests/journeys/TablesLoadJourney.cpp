/*
 * Checks the order and pace in which the table manager hands out its tables: the foreground ones
 * first, one a frame, then the background ones, then the finish message. The fixture's handlers,
 * its message listener and a log listener all write to one list of steps, so a single comparison
 * covers what came and in which order. A second fixture leaves the tables' bundle out, to see the
 * load fail.
 */
#include "base/Files.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "data/TableMgr.h"
#include "support/engine/BuildFolders.h"
#include "support/game/AssetLayers.h"

using testing::ElementsAre;

namespace {

class Tables : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        tables = SceneObject::Create("TableMgr")->AddComponent<TableMgr>();
        Messenger<>::AddListener(MessengerKeyDefine::Key_ConfigLoadFinish, [this] { steps.push_back("finish"); });
    }

    /// Stands in for the features, and notes when each table is handed out.
    void Listen(const List<std::string>& names, bool background) {
        for (const std::string& name : names) {
            tables->AddHandler(
                name, [this](std::string_view table, const ByteView&) { Hear(table); }, background);
        }
    }

    void Hear(std::string_view table) {
        // Noted before the throw below, so a table whose handler fails still keeps its place in
        // the steps.
        steps.emplace_back(table);
        frames.push_back(Time::FrameCount());
        if (table == "faction") throw FormatError("A bad cell");
    }

    Ref<TableMgr> tables;
    std::vector<std::string> steps;
    std::vector<int32_t> frames;
};

class NoTables : public Tables {
protected:
    NoTables() {
        // Just these two are copied, so the client starts but finds no settings bundle.
        copy_file(BuildFolders::Content() / "StreamingAssets", mContent.Path() / "StreamingAssets");
        copy_file(BuildFolders::Content() / "builtin", mContent.Path() / "builtin");
        options.contentPath = mContent.Path();
    }

private:
    TemporaryFolder mContent;
};

}  // namespace

JOURNEY(Tables, TablesLoad) {
    for (const char* error : {"not find config : absent", "A bad cell", "load faction failed!"}) ExpectError(error);
    const List<std::string> foreground = tables->ForegroundTables();
    const List<std::string> background = tables->BackgroundTables();
    Listen(foreground, false);
    Listen(background, true);
    // A name with no table behind it: it yields an expected error and no step.
    Listen({"absent"}, true);
    const Log::Listener sets([this](LogLevel, std::string_view message) {
        if (message.starts_with("Load ")) steps.push_back(Text::Split(message, ' ')[1]);
    });

    tables->StartLoad();
    RunFrames(20);
    // Loading alone hands out nothing; the tables wait for StartParseConfig.
    EXPECT_TRUE(steps.empty());

    tables->StartParseConfig();
    ASSERT_TRUE(RunUntil([this] { return tables->IsForegroundLoadFinish(); }));
    ASSERT_EQ(List<std::string>::From(steps), foreground);
    // Three tables at frames 10, 11 and 12 span 2. Frames 10, 10 and 12 would too, so the next
    // check rules out two tables in one frame.
    EXPECT_EQ(frames.back() - frames.front(), foreground.Count() - 1);
    EXPECT_EQ(std::ranges::adjacent_find(frames), frames.end());

    steps.clear();
    tables->StartLoadConfigBackground();
    ASSERT_TRUE(RunUntil([this] { return tables->IsFinish(); }));
    // Leaves time for a stray step after the finish, which would break the exact match below.
    RunFrames(10);
    List<std::string> expected = background;
    expected.AddRange(List<std::string>{"task_publish.bundle", "map_publish.bundle", "finish"});
    EXPECT_THAT(steps, testing::ElementsAreArray(expected.Span()));
}

JOURNEY(NoTables, TablesLoadFailsWithoutItsBundle) {
    tables->StartLoad();
    ASSERT_TRUE(RunUntil([this] { return tables->HasFailed(); }));
    EXPECT_THAT(log.Take(), ElementsAre("assetBundle:settings is not exist", "not load settings"));
}
