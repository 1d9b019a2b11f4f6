/*
 * Checks the choice of a game server and the file that remembers, for each account on the device,
 * the servers it entered. A test writes a record file, sets the session's account, reads the
 * record and then gives the manager a server list, since the record decides which server the list
 * starts on. Records with a bare password or a fast digest are rewritten with a slow salted one on
 * a worker, so those tests run frames before they look at the file again. The last tests take the
 * record parser alone, without the manager.
 */
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <thread>

#include "app/login/ServerLstMgr.h"
#include "base/Files.h"
#include "base/Text.h"
#include "core/Utils.h"
#include "core/sdk/NtModule.h"
#include "engine/storage/Preferences.h"
#include "support/base/Fork.h"
#include "support/base/ProcessUsage.h"
#include "support/engine/WindowlessTest.h"
#include "support/game/BareStartUp.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// Of "acc:pw".
const std::string kDigest = "4863a1b3f4873a7b73b690d6186d816dce90eaed780aaac97cc1be56e1fe360e";

// A server this client may show, with the given keys replaced. The port 65537 is one more than 16
// bits hold plus one, and is read back as 1.
json Server(int32_t id, const json& changes = json::object()) {
    json server = {{"server_id", id},    {"merge_server_id", 0},   {"server_internal_name", id}, {"client_name", "S"},
                   {"client_index", id}, {"internet_ip", "::1"},   {"internet_port", 65537},     {"is_recommend", 0},
                   {"open_status", 1},   {"version_info", "1.1.0"}};
    server.update(changes);
    return server;
}

Ref<ServerInfo> Named(int32_t id, std::string name) {
    const auto server = New<ServerInfo>();
    server->ServerId = id;
    server->ClientName = std::move(name);
    return server;
}

/// Of accounts a0, a1 and so on, each with the fast digest of an empty password.
std::string EarlierRecords(int32_t count) {
    std::string records;
    // Writes the accounts in order, the oldest first. Account 0 becomes a0_, its digest, then
    // $S_0___0#: account and password, a dollar sign, the server's name and id, and a hash that
    // ends the record.
    for (int32_t account = 0; account < count; ++account)
        records +=
            Format("a{0}_{1}$S_{0}___0#", account, CRecordDataParser::PasswordDigest(Format("a{0}", account), ""));
    return records;
}

std::string RecordFile() { return Utils::GetDocumentPath() + "logininfo.data"; }

class ServerList : public WindowlessTest {
protected:
    void SetUp() override {
        WindowlessTest::SetUp();
        BareStartUp();
    }

    // Reads the account's record before the list is set, so that the list can start on the server
    // the account used last.
    void Take(std::initializer_list<json> servers) {
        list.ReadLastLoginInfo();
        list.SetServerLst(json(std::vector(servers)).dump());
    }

    ServerLstMgr& list = ServerLstMgr::Instance();
};

TEST_F(ServerList, ShowsWhatThisVersionMay) {
    Take({Server(1), 7, Server(2, {{"version_info", "1.2.0"}, {"is_recommend", 1}}),
          Server(3, {{"is_recommend", 1}, {"merge_server_id", 1}})});
    // The 7 is no object and is passed over, and server 2 needs a newer version. That leaves 1 and
    // 3, and the recommended 3 becomes the current one.
    EXPECT_EQ(list.mServerInfoLst.Keys(), (List<int32_t>{1, 3}));
    EXPECT_EQ(list.mCurServerInfo->ServerId, 3);
    EXPECT_EQ(list.mCurServerInfo->InternalName, "3");
    EXPECT_EQ(list.mCurServerInfo->InternetPort, 1);

    EXPECT_FALSE(list.IsCurSelServerLogined());
    // Server 2 is not on the list and is left out, the text "1" counts as 1, and the empty object
    // throws. The 1 taken before it stays, and the 3 after it is never reached.
    EXPECT_THROW(list.SetMyServerLst(R"([{"serverId": 2}, {"serverId": "1"}, {}, {"serverId": 3}])"), FormatError);
    EXPECT_EQ(list.GetMyServersList(), List<int32_t>{1});
    // Server 3 is not among mine itself, but its merge_server_id is 1, which is.
    EXPECT_TRUE(list.IsCurSelServerLogined()) << "it was merged into one of mine";

    Take({});
    EXPECT_FALSE(list.mCurServerInfo);
    EXPECT_EQ(list.mServerLstId, 0);
}

TEST_F(ServerList, BadAnswersKeepWhatTheyCan) {
    Take({Server(1), Server(2)});
    // Text that is no JSON throws before the list is touched, so both servers stay.
    EXPECT_THROW(list.SetServerLst("[{"), FormatError);
    EXPECT_EQ(list.mServerInfoLst.Count(), 2);

    Take({Server(4), Server(5, {{"open_status", "1"}}), Server(6)});
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("Parse server list failed.")));
    // Here the JSON is sound but server 5 has text for a number. The old list is gone, 4 was taken
    // before the bad entry and 6 after it is not, while the current server is still the 1 chosen
    // from the earlier list.
    EXPECT_EQ(list.mServerInfoLst.Keys(), List<int32_t>{4});
    EXPECT_EQ(list.mCurServerInfo->ServerId, 1);
}

TEST_F(ServerList, EachAccountGetsItsLastServer) {
    // The underscore in a_1 is also what divides account from password in the file, so the name
    // has to be escaped to be found again.
    for (const auto& [account, server] : {std::pair("a_1|x", 2), std::pair("b", 3)}) {
        NtModule::SessionID = account;
        Take({Server(1), Server(2), Server(3)});
        list.PickServer(server);
        list.WriteLastLoginInfo();
    }
    // The part after the bar differs from the one written, yet server 2 is found: it does not tell
    // accounts apart.
    NtModule::SessionID = "a_1|y";
    Take({Server(1), Server(2), Server(3)});
    EXPECT_EQ(list.mServerLstId, 2);
    list.PickServer(3);
    EXPECT_TRUE(list.IsCurSelServerLogined()) << "the device's other account was there";
}

TEST_F(ServerList, AnEarlierFilesFastDigestsAreStrengthenedOnceAndStillMatch) {
    // Of "acc:", the account's with an empty password, as the host's sign-in leaves it.
    const std::string fastDigest = "ce1047fcc80d28c0abb5bc89c4b3f17064b0b681379e71c1818a64ad18070f3f";
    // Three forms in one file: the fast digest of an empty password, the fast digest of a
    // password, and a bare password. All of them must come out in the slow form.
    const std::string earlier = "acc_" + fastDigest + "$S7_7___0#other_" + kDigest + "$S_2___0#plain_pw$S_3___0#";
    Files::WriteText(RecordFile(), earlier);
    NtModule::SessionID = "acc";
    EXPECT_TRUE(list.ReadLastLoginInfo());
    EXPECT_EQ(Files::ReadText(RecordFile()), earlier) << "strengthened on a worker, not while the start waits";
    RunFrames();
    const std::string rewritten = Files::ReadText(RecordFile());
    for (const std::string& fast : {fastDigest, kDigest}) EXPECT_THAT(rewritten, Not(HasSubstr(fast)));
    EXPECT_THAT(rewritten, Not(HasSubstr("_pw$")));
    // The stored form is the method, the number of iterations, a salt of 16 bytes and a digest of
    // 32 bytes, both in hex. The order of the records and their servers stay as they were.
    const std::regex record(R"(acc_pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}\$S7_7___0#)"
                            R"(other_pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}\$S_2___0#)"
                            R"(plain_pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}\$S_3___0#)");
    EXPECT_TRUE(std::regex_match(rewritten, record)) << rewritten;

    // Read again, the file stands as it is, and the record still matches; another password does not.
    EXPECT_TRUE(list.ReadLastLoginInfo());
    RunFrames();
    // Each digest has a random salt, so digesting again would change the text even for the same
    // password.
    EXPECT_EQ(Files::ReadText(RecordFile()), rewritten);
    NtModule::SessionID = "plain";
    EXPECT_FALSE(list.ReadLastLoginInfo()) << "its password was pw, and the sign-in gives none";

    // A new record of this account gets a stored digest too.
    NtModule::SessionID = "new";
    Take({Server(1)});
    list.WriteLastLoginInfo();
    EXPECT_THAT(Files::ReadText(RecordFile()),
                testing::ContainsRegex("new_pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}\\$S_1___0#"));
    EXPECT_TRUE(list.ReadLastLoginInfo());
}

TEST_F(ServerList, OnlyTheLatestAccountsAreKeptAndTheCurrentOne) {
    // Four accounts more than are kept, so that some must go while a0, the oldest of all, has to
    // stay as the current one.
    constexpr int32_t kAccounts = CRecordDataParser::kMostAccounts + 4;
    const std::string earlier = EarlierRecords(kAccounts);
    Files::WriteText(RecordFile(), earlier);
    NtModule::SessionID = "a0";
    EXPECT_TRUE(list.ReadLastLoginInfo());
    EXPECT_EQ(Files::ReadText(RecordFile()), earlier) << "strengthened on a worker, not while the start waits";
    RunFrames();
    int32_t damaged = 0;
    const LoginRecords kept = CRecordDataParser::Parse(Files::ReadText(RecordFile()), &damaged);
    EXPECT_EQ(damaged, 0);
    List<std::string> expected{"a0"};
    // The loop starts at 5, as the four surplus accounts and the place a0 takes push out a1 to a5
    // less one: a1 to a4 go, and a0 with the rest makes exactly kMostAccounts.
    for (int32_t account = kAccounts - CRecordDataParser::kMostAccounts + 1; account < kAccounts; ++account)
        expected.Add(Format("a{0}", account));
    EXPECT_EQ(kept.Keys(), expected);
    EXPECT_TRUE(CRecordDataParser::FastDigests(kept).IsEmpty());
    EXPECT_TRUE(list.ReadLastLoginInfo());

    // The one who enters becomes the latest, and the oldest other goes when another comes.
    Take({Server(1)});
    list.WriteLastLoginInfo();
    NtModule::SessionID = "b";
    Take({Server(1)});
    list.WriteLastLoginInfo();
    // Index 1 is a5, the oldest besides a0, and it makes room for b. Account a0 moves from the
    // front to the end because it entered, and b comes after it.
    expected.RemoveAt(1);
    expected.Remove("a0");
    expected.AddRange(List<std::string>{"a0", "b"});
    EXPECT_EQ(CRecordDataParser::Parse(Files::ReadText(RecordFile())).Keys(), expected);
}

TEST_F(ServerList, TheRecordIsComparedOnAWorkerWhileFramesGoOn) {
    Files::WriteText(RecordFile(), "acc_" + CRecordDataParser::StoredDigest("acc", "") + "$S7_7___0#");
    NtModule::SessionID = "acc";
    // The call starts the slow comparison elsewhere and returns a function to poll.
    // ReadLastLoginInfo is called once that function says true, and then has its answer.
    const std::function<bool()> isDone = list.MatchLastLoginAside();
    EXPECT_FALSE(isDone()) << "compared before the frames went on";
    int64_t frames = 0;
    // The comma counts one poll and then yields the answer, so frames above 1 means the loop kept
    // turning during the comparison.
    ASSERT_TRUE(RunUntil([&] { return ++frames, isDone(); }));
    EXPECT_GT(frames, 1);
    EXPECT_TRUE(list.ReadLastLoginInfo());
    EXPECT_TRUE(list.MatchLastLoginAside()()) << "nothing is left to compare";

    NtModule::SessionID = "other";
    EXPECT_TRUE(list.MatchLastLoginAside()()) << "no record of this account";
    EXPECT_FALSE(list.ReadLastLoginInfo());
}

TEST_F(ServerList, AWriteRemovesWhatWritesCutShortLeftButNotOneUnderWay) {
    const std::string left = RecordFile() + ".4242.tmp", underWay = RecordFile() + ".4343.tmp";
    const std::string otherFile = Utils::GetDocumentPath() + "other.data.4242.tmp";
    for (const std::string& path : {left, underWay, otherFile}) Files::WriteText(path, "acc_");
    // The other file is made as old as the leftover, so that its name alone can spare it, while
    // the one under way has the right name and is spared for its age.
    for (const std::string& path : {left, otherFile})
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    NtModule::SessionID = "acc";
    Take({Server(1)});
    list.WriteLastLoginInfo();
    EXPECT_FALSE(Files::IsPresent(left));
    EXPECT_TRUE(Files::IsPresent(underWay));
    EXPECT_TRUE(Files::IsPresent(otherFile));
}

TEST_F(ServerList, TheFileIsWholeWhereverItsRewritingIsCutShort) {
    const std::string earlier = EarlierRecords(CRecordDataParser::kMostAccounts + 2);
    // Killed so many milliseconds after the start, or never.
    for (const int32_t cut : {0, 2, 10, 50, 200, 500, 1000, 1500, 2000, -1}) {
        SCOPED_TRACE(cut);
        Files::WriteText(RecordFile(), earlier);
        // The child gets a copy of the unwritten output buffers, and anything left in them could
        // be printed twice.
        std::fflush(nullptr);
        const pid_t child = ForkWhole();
        if (child == 0) {
            NtModule::SessionID = "a0";
            list.ReadLastLoginInfo();
            RunFrames();
            // Leaves without the exit handlers and destructors that belong to the parent, and
            // keeps the child out of the rest of the test.
            _exit(0);
        }
        if (cut >= 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(cut));
            // SIGKILL cannot be caught, so the child gets no chance to tidy up or finish its
            // write.
            kill(child, SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string text = Files::ReadText(RecordFile());
        int32_t damaged = 0;
        const LoginRecords records = CRecordDataParser::Parse(text, &damaged);
        EXPECT_EQ(damaged, 0);
        // A child killed early may leave the earlier file as it was. Any other text must be the
        // complete new file, with two accounts dropped and no fast digest left; the uncut run has
        // to get that far.
        if (cut >= 0 && text == earlier) continue;
        EXPECT_EQ(records.Count(), CRecordDataParser::kMostAccounts);
        EXPECT_TRUE(CRecordDataParser::FastDigests(records).IsEmpty());
    }
}

TEST_F(ServerList, AFileTooLongForRecordsIsSetAsideUnread) {
    Files::WriteText(RecordFile(), "acc_" + kDigest + "$S_1___0#");
    // A line of a hundred megabytes, which costs no disk.
    std::filesystem::resize_file(RecordFile(), 100 << 20);
    NtModule::SessionID = "acc";
    const uint64_t before = ProcessUsage::BytesRead();
    EXPECT_FALSE(list.ReadLastLoginInfo());
    // The difference counts what this one read took from files. Staying under the limit shows that
    // the file was refused by its size and not read through first.
    EXPECT_LT(ProcessUsage::BytesRead() - before, uint64_t{CRecordDataParser::kLongestFile});
    EXPECT_FALSE(Files::IsPresent(RecordFile()));
    EXPECT_TRUE(Files::Exists(RecordFile() + std::string(Files::kSetAsideSuffix)));
    EXPECT_THAT(log.Take(LogLevel::Warning), testing::Contains(HasSubstr("are damaged; they were set aside")));
}

TEST_F(ServerList, ADamagedFilesFastDigestsAreNotKept) {
    // The first record has no underscore before the dollar sign, so it holds no password and
    // counts as damaged. The second is sound and must survive, with its digest strengthened.
    Files::WriteText(RecordFile(), "nobody$S_1___0#other_" + kDigest + "$S_2___0#");
    NtModule::SessionID = "acc";
    Take({Server(1)});
    list.WriteLastLoginInfo();
    RunFrames();
    const std::string written = Files::ReadText(RecordFile());
    EXPECT_THAT(written, Not(HasSubstr(kDigest)));
    EXPECT_THAT(written, testing::ContainsRegex("other_pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}\\$S_2___0#"));
    EXPECT_THAT(written, HasSubstr("acc_"));
}

TEST_F(ServerList, APasswordOfTheEarlierFormLeavesThePreferences) {
    // The earlier form is account, password and server, divided by dollar signs.
    Preferences::SetString("RecordPlayerData", "acc$pw$2");
    EXPECT_EQ(RememberedAccount::Read()->password, "pw");
    RememberedAccount{"acc", ""}.Write(3);
    EXPECT_EQ(Preferences::GetString("RecordPlayerData"), "acc$$3");
    // The preferences now have an empty field between the dollar signs, so this password comes
    // from another place, and writing an empty one did not erase it.
    EXPECT_EQ(RememberedAccount::Read()->password, "pw");
}

TEST(LoginRecords, TheEnteredServerComesFirst) {
    // Entering 7, 5 and 3 gives 3,5,7, since a new server goes in front. One already there changes
    // places with the first: entering 7 again gives 7,5,3 and not 7,3,5. The unknown 9 pushes the
    // others back instead.
    const std::pair<int32_t, std::string_view> cases[] = {{7, "7,5,3"}, {5, "5,3,7"}, {3, "3,5,7"}, {9, "9,3,5,7"}};
    for (const auto& [entered, expected] : cases) {
        CPlayerLastLoginInfo record;
        for (const int32_t id : {7, 5, 3, entered}) CRecordDataParser::RecordLocalSvrInfo(record, Named(id, ""));
        List<int32_t> ids;
        for (const CRecordServerItem& item : record.mLocalSvrLst) ids.Add(item.mSvrId);
        EXPECT_EQ(Text::Join(ids, ","), expected);
    }
}

TEST(LoginRecords, ABadRecordLosesNoOtherAndPasswordsAreDigested) {
    // The record of nobody has no password part, b's server id is no number and c's server stops
    // after the id. Only acc is whole, and its bare password is written back as the fast digest.
    const LoginRecords records = CRecordDataParser::Parse("nobody$S_1___0#acc_pw$S7_7___0#b_x$S_x___0#c_x$S_1#");
    EXPECT_EQ(CRecordDataParser::FormatRecordInfo(records), "acc_" + kDigest + "$S7_7___0#");
}

TEST(LoginRecords, TheStoredDigestIsSaltedAndSlowAndMatchesOnlyItsPassword) {
    const std::string stored = CRecordDataParser::StoredDigest("acc", "pw");
    EXPECT_THAT(stored, testing::MatchesRegex("pbkdf2-sha256:600000:[0-9a-f]{32}:[0-9a-f]{64}"));
    EXPECT_THAT(stored, Not(HasSubstr(kDigest)));
    EXPECT_NE(CRecordDataParser::StoredDigest("acc", "pw"), stored) << "each has a salt of its own";
    // The account is part of what is digested, so the right password fails under acd. A fast
    // digest still matches, which lets records of the earlier form be checked.
    const struct {
        std::string field;
        std::string_view account, password;
        bool matches;
    } cases[] = {
        {stored, "acc", "pw", true},
        {stored, "acc", "pw2", false},
        {stored, "acd", "pw", false},
        {kDigest, "acc", "pw", true},
        {kDigest, "acc", "", false},
        // Derived elsewhere by PBKDF2 with SHA-256, over the fast digest's text, salted with the salt's text.
        {"pbkdf2-sha256:2:000102030405060708090a0b0c0d0e0f:"
         "cf53d7139dd415da335c1096e08303e8c52d70a6cc8ff22af4255c90d581f983",
         "acc", "pw", true},
        {"pbkdf2-sha256:3:000102030405060708090a0b0c0d0e0f:"
         "cf53d7139dd415da335c1096e08303e8c52d70a6cc8ff22af4255c90d581f983",
         "acc", "pw", false},
        // Too many iterations for a login to wait for: the field is no digest at all.
        {"pbkdf2-sha256:2400001:000102030405060708090a0b0c0d0e0f:" + std::string(64, '0'), "acc", "pw", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CRecordDataParser::MatchesPassword(c.field, c.account, c.password), c.matches) << c.field;
}

TEST(LoginRecords, SeparatorsInNamesSurvive) {
    const auto record = New<CPlayerLastLoginInfo>();
    // The name already contains %5F, which must not turn into an underscore when read back. The
    // percent sign is therefore escaped too, and %5F is written as %255F.
    CRecordDataParser::RecordLocalSvrInfo(*record, Named(1, "a&b#%5F"), "x_y$", kDigest);
    const std::string text = CRecordDataParser::FormatRecordInfo({{"x_y$", record}});
    EXPECT_EQ(text, "x%5Fy%24_" + kDigest + "$a%26b%23%255F_1___0#");
    EXPECT_EQ(CRecordDataParser::Parse(text)["x_y$"]->mLocalSvrLst.First().mSvrName, "a&b#%5F");
}

}  // namespace
