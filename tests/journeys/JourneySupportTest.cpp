#include <gtest/gtest-spi.h>

#include "proto/kprotocol.pb.h"
#include "support/game/PlayTest.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// A journey played inside another test, so that what its end reports can be read rather than reported. A process
/// plays one journey at most, as the client's statics last.
class Played final : public PlayTest {
public:
    using PlayTest::ExpectError;
    using PlayTest::StartClient;

    void TestBody() override {}

    /// Plays the client into the world, where the server asks a question whose answers it miscounts, which the
    /// client logs as an error.
    void MeetABadQuestion() {
        EnterWorld();
        AwaitEntryEnd();
        Kprotocol::PLAYER_UISCRIPT_SYNC question;
        question.set_ui_id(Kprotocol::PLAYER_UISCRIPT_SYNC::ui_selectdialog);
        question.set_content("一個問題？|一個答案");
        question.set_option_num(2);
        session().Send(S2CProto::s2c_playeruiscript, question);
        RunSeconds(1);
    }

    /// The failures that the journey's end reports.
    std::vector<std::string> End() {
        testing::TestPartResultArray results;
        {
            const testing::ScopedFakeTestPartResultReporter reporter(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
            TearDown();
        }
        std::vector<std::string> failures;
        for (int32_t at = 0; at < results.size(); ++at) failures.emplace_back(results.GetTestPartResult(at).message());
        return failures;
    }
};

constexpr std::string_view kBadQuestion = "Option Num error!";

TEST(JourneySupport, AJourneyWhoseLogShowsAnErrorThatItDidNotExpectFails) {
    Played unexpected;
    unexpected.MeetABadQuestion();
    EXPECT_THAT(unexpected.End(), ElementsAre(AllOf(HasSubstr("Errors were logged"), HasSubstr(kBadQuestion))));
}

TEST(JourneySupport, AJourneyWhoseLogShowsOnlyTheErrorsThatItExpectedPasses) {
    Played expected;
    expected.ExpectError(std::string(kBadQuestion));
    expected.MeetABadQuestion();
    EXPECT_THAT(expected.End(), IsEmpty());
}

TEST(JourneySupport, AJourneyFailsWhenAnErrorThatItExpectedIsNeverLogged) {
    Played journey;
    journey.ExpectError(std::string(kBadQuestion));
    journey.StartClient();
    EXPECT_THAT(journey.End(), ElementsAre(HasSubstr(Format("No error was logged with: {0}", kBadQuestion))));
}

}  // namespace
