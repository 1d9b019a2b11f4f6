#include "tools/replay/ReplayTool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Files.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "engine/scene/Time.h"
#include "host/HostServices.h"
#include "support/base/LogCapture.h"
#include "support/base/TemporaryFolder.h"
#include "tools/replay/RecordingBytes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr int64_t kTime = RecordingBytes::kTime;

struct Stretch {
    int64_t start;
    int64_t end;
    int64_t filePos;

    bool operator==(const Stretch&) const = default;
};

std::vector<Stretch> Stretches() {
    std::vector<Stretch> stretches;
    for (const RecordTimePoint& point : ReplayTool::RecordTimePointLst)
        stretches.push_back({point.StartTime, point.EndTime, point.FilePos});
    return stretches;
}

/// Records of 23 bytes each.
TEST(ReplayIndex, ASilenceOfMoreThanAMinuteBeginsATimePoint) {
    RecordingBytes recording;
    recording.Add(kTime, 1).Add(kTime + 60, 2).Add(kTime + 121, 3).Add(kTime + 125, 4);
    ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
    EXPECT_THAT(Stretches(), ElementsAre(Stretch{kTime, kTime + 60, 0}, Stretch{kTime + 121, kTime + 125, 46}));
    // The file is back at its start.
    EXPECT_EQ(ReplayTool::GetOneData()->Frame, 1u);
}

TEST(ReplayIndex, OnlyTimesOfTenDigitsArePlausible) {
    struct Case {
        int64_t time;
        bool isPlausible;
    };
    for (const Case& given : {Case{999'999'999, false}, Case{1'000'000'000, true}, Case{9'999'999'999, true},
                              Case{10'000'000'000, false}}) {
        RecordingBytes recording;
        recording.Add(given.time, 1).Add(kTime, 2);
        ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
        const int64_t first = given.isPlausible ? given.time : kTime;
        EXPECT_EQ(ReplayTool::RecordTimePointLst.First().StartTime, first) << given.time;
        EXPECT_EQ(ReplayTool::RecordTimePointLst.First().FilePos, 0) << given.time;
    }
}

TEST(ReplayIndex, AnImplausibleRecordIsSkippedUnlessItIsNoLongerThanItsHead) {
    LogCapture log;
    RecordingBytes skipped;
    skipped.Add(kTime, 1).Add(18, 5, 0, "x", false).Add(kTime + 1, 2);
    ASSERT_TRUE(ReplayTool::OpenRecording(skipped.Stream()));
    EXPECT_THAT(Stretches(), ElementsAre(Stretch{kTime, kTime + 1, 0}));
    EXPECT_THAT(log.Take(), IsEmpty());

    RecordingBytes misaligned;
    misaligned.Add(kTime, 1).Add(17, 5, 0, "", false).Add(kTime + 1, 2);
    ASSERT_TRUE(ReplayTool::OpenRecording(misaligned.Stream()));
    EXPECT_THAT(Stretches(), ElementsAre(Stretch{kTime, kTime, 0}));
    EXPECT_THAT(log.Take(), ElementsAre(ReplayTool::kMisaligned));
}

TEST(ReplayIndex, ASizeBelowTheHeadEndsTheIndexRatherThanStepBack) {
    LogCapture log;
    for (const int32_t size : {0, 5, 12, 16, -40}) {
        RecordingBytes recording;
        recording.Add(kTime, 1).Add(size, kTime + 1, 2, "", true).Add(kTime + 2, 3);
        ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream())) << size;
        EXPECT_THAT(Stretches(), ElementsAre(Stretch{kTime, kTime, 0})) << size;
        EXPECT_THAT(log.Take(), ElementsAre(ReplayTool::kMisaligned)) << size;
    }
}

TEST(ReplayIndex, ARecordingWithoutATimeOrCutInAHeadIsRefused) {
    LogCapture log;
    RecordingBytes timeless;
    timeless.Add(42, 1).Add(43, 2);
    EXPECT_FALSE(ReplayTool::OpenRecording(timeless.Stream()));
    EXPECT_FALSE(ReplayTool::HasRecording());
    EXPECT_TRUE(ReplayTool::RecordTimePointLst.IsEmpty());

    RecordingBytes cut;
    cut.Add(kTime, 1);
    cut.bytes.insert(cut.bytes.end(), {40, 0, 0});
    EXPECT_FALSE(ReplayTool::OpenRecording(cut.Stream()));
    EXPECT_FALSE(ReplayTool::HasRecording());
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("no record with a time"), HasSubstr("ends within a record")));
}

TEST(ReplayRecords, EachReadOverwritesTheOneRecord) {
    RecordingBytes recording;
    recording.Add(kTime, 7, "\x01\x02\x03", false).Add(kTime + 1, 8);
    ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
    const Ref<RecordData> first = ReplayTool::GetOneData();
    EXPECT_EQ(first->PackageSize, 20);
    EXPECT_EQ(first->Timestamp, kTime);
    EXPECT_EQ(first->Frame, 7u);
    EXPECT_FALSE(first->IsClient);
    EXPECT_EQ(Bytes(first->Packet().begin(), first->Packet().end()), ToBytes("\x01\x02\x03"));
    const Ref<RecordData> second = ReplayTool::GetOneData();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->IsClient);
    EXPECT_EQ(Bytes(second->Packet().begin(), second->Packet().end()), ToBytes(RecordingBytes::kIdle));

    // The end of the file ends the replay.
    ReplayTool::IsPlaying = ReplayTool::IsPlay = true;
    EXPECT_FALSE(ReplayTool::GetOneData());
    EXPECT_FALSE(ReplayTool::HasRecording() || ReplayTool::IsPlaying || ReplayTool::IsPlay);
}

TEST(ReplayRecords, ARecordThatCannotBeReadEndsTheReplay) {
    struct Case {
        int32_t size;
        const char* error;
    };
    // The time of each is implausible, so that the index steps over it.
    for (const Case& given : {Case{16, "shorter than its head"}, Case{0, "shorter than its head"},
                              Case{17 + 65536, "does not fit"}, Case{40, "ends within a record"}}) {
        LogCapture log;
        RecordingBytes recording;
        recording.Add(kTime, 1).Add(given.size, 5, 2, "abc", true);
        ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
        log.Take();
        ASSERT_TRUE(ReplayTool::GetOneData());
        EXPECT_FALSE(ReplayTool::GetOneData()) << given.size;
        EXPECT_FALSE(ReplayTool::HasRecording()) << given.size;
        EXPECT_THAT(log.Take(), ElementsAre(HasSubstr(given.error))) << given.size;
    }
}

TEST(ReplayRecords, ATimePointIsReadFromItsFirstByte) {
    RecordingBytes recording;
    recording.Add(kTime, 1).Add(kTime + 100, 900).Add(kTime + 101, 901);
    ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
    EXPECT_EQ(ReplayTool::GetDataByTimePoint(ReplayTool::RecordTimePointLst[1])->Frame, 900u);
    EXPECT_EQ(ReplayTool::GetDataByTimePoint(ReplayTool::RecordTimePointLst[0])->Frame, 1u);
    EXPECT_EQ(ReplayTool::GetOneData()->Frame, 900u);
}

/// The desktop is a folder of the test's.
class FolderDesktop final : public FileDialogs {
public:
    explicit FolderDesktop(std::filesystem::path folder) : mFolder(std::move(folder)) {}
    bool Open(FileDialog&) override { return false; }
    bool Save(FileDialog&) override { return false; }
    std::string DesktopFolder() const override { return mFolder.string(); }
    std::string PicturesFolder() const override { return mFolder.string(); }

private:
    std::filesystem::path mFolder;
};

class ReplayLogTest : public testing::Test {
protected:
    ReplayLogTest() {
        Time::SetClock(New<SteppedClock>());
        HostServices::fileDialogs = New<FolderDesktop>(desktop.Path());
    }
    ~ReplayLogTest() override { HostServices::fileDialogs = nullptr; }

    std::vector<std::filesystem::path> Files(std::string_view extension) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(desktop.Path()))
            if (entry.path().extension() == extension) found.push_back(entry.path());
        return found;
    }

    TemporaryFolder desktop;
};

TEST_F(ReplayLogTest, WindowOperationsGoToALogOfTheirOwnBesideTheRecording) {
    RecordingBytes recording;
    recording.Add(kTime, 1).Add(kTime + 1, 2);
    ASSERT_TRUE(ReplayTool::OpenRecording(recording.Stream()));
    ASSERT_EQ(ReplayTool::GetOneData()->Frame, 1u);

    ReplayTool::StartRecord();
    ReplayTool::RecordUIOpt(eRecordOpt::OpenUI, "UIBag");
    ReplayTool::RecordUIOpt(eRecordOpt::CloseUI, "UIBag");
    // The recording reads on where it was, and the log is named by the server's time.
    EXPECT_EQ(ReplayTool::GetOneData()->Frame, 2u);
    ReplayTool::EndRecord();
    const std::vector<std::filesystem::path> logs = Files(".replay");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].stem().string().size(), 10u);
    const Bytes entry = {0, 0, 0, 0, 0, 5, 0, 0, 0, 'U', 'I', 'B', 'a', 'g'};
    Bytes both = entry;
    both.insert(both.end(), entry.begin(), entry.end());
    both[14 + 4] = 1;
    EXPECT_EQ(Files::Read(logs[0]), both);
    EXPECT_FALSE(ReplayTool::IsClientRecord);
}

TEST_F(ReplayLogTest, TheTextLogBeginsWithAHundredFillerLines) {
    LogCapture log;
    ReplayTool::RecordString("first");
    ReplayTool::RecordString("second");
    EXPECT_THAT(log.Take(), ElementsAre("first", "second"));
    const std::vector<std::filesystem::path> texts = Files(".txt");
    ASSERT_EQ(texts.size(), 1u);
    std::string expected;
    for (int32_t line = 0; line < 100; ++line) expected += "湊數湊數湊數湊數湊數湊數湊數湊數湊數湊數湊數\n";
    EXPECT_EQ(Files::ReadText(texts[0]), expected + "first\nsecond\n");
}

TEST_F(ReplayLogTest, ALogIsNeverWrittenOverAnother) {
    LogCapture log;
    ReplayTool::RecordProtocol({});
    const std::vector<std::filesystem::path> logs = Files(".replay");
    ASSERT_EQ(logs.size(), 1u);
    ReplayTool::StartRecord();
    Files::Write(logs[0], ToBytes("kept"));
    // Within the same second, the next log's name is taken.
    EXPECT_THROW(ReplayTool::RecordProtocol({}), FileError);
    EXPECT_EQ(Files::ReadText(logs[0]), "kept");
}

TEST_F(ReplayLogTest, NothingIsReportedOrLoggedBeforeTheLoginEnds) {
    ReplayTool::Initialize();
    ReplayTool::IsClientRecord = true;
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_OpenUI, "UIBag");
    Messenger<std::string>::Broadcast(MessengerKeyDefine::Key_UIClosed, "UIBag");
    EXPECT_THAT(Files(".replay"), IsEmpty());
    // A logout releases everything.
    Messenger<>::Broadcast(MessengerKeyDefine::Key_Logout);
    EXPECT_FALSE(ReplayTool::IsClientRecord);
}

}  // namespace
