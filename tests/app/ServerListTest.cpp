#include <nlohmann/json.hpp>

#include "app/login/ServerLstMgr.h"
#include "base/Text.h"
#include "core/sdk/NtModule.h"
#include "engine/storage/Preferences.h"
#include "support/engine/WindowlessTest.h"
#include "support/game/BareStartUp.h"

namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::HasSubstr;

/// Of "acc:pw".
const std::string kDigest = "4863a1b3f4873a7b73b690d6186d816dce90eaed780aaac97cc1be56e1fe360e";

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

class ServerList : public WindowlessTest {
protected:
    void SetUp() override {
        WindowlessTest::SetUp();
        BareStartUp();
    }

    void Take(std::initializer_list<json> servers) {
        list.ReadLastLoginInfo();
        list.SetServerLst(json(std::vector(servers)).dump());
    }

    ServerLstMgr& list = ServerLstMgr::Instance();
};

TEST_F(ServerList, ShowsWhatThisVersionMay) {
    Take({Server(1), 7, Server(2, {{"version_info", "1.2.0"}, {"is_recommend", 1}}),
          Server(3, {{"is_recommend", 1}, {"merge_server_id", 1}})});
    EXPECT_EQ(list.mServerInfoLst.Keys(), (List<int32_t>{1, 3}));
    EXPECT_EQ(list.mCurServerInfo->ServerId, 3);
    EXPECT_EQ(list.mCurServerInfo->InternalName, "3");
    EXPECT_EQ(list.mCurServerInfo->InternetPort, 1);

    EXPECT_FALSE(list.IsCurSelServerLogined());
    EXPECT_THROW(list.SetMyServerLst(R"([{"serverId": 2}, {"serverId": "1"}, {}, {"serverId": 3}])"), FormatError);
    EXPECT_EQ(list.GetMyServersList(), List<int32_t>{1});
    EXPECT_TRUE(list.IsCurSelServerLogined()) << "it was merged into one of mine";

    Take({});
    EXPECT_FALSE(list.mCurServerInfo);
    EXPECT_EQ(list.mServerLstId, 0);
}

TEST_F(ServerList, BadAnswersKeepWhatTheyCan) {
    Take({Server(1), Server(2)});
    EXPECT_THROW(list.SetServerLst("[{"), FormatError);
    EXPECT_EQ(list.mServerInfoLst.Count(), 2);

    Take({Server(4), Server(5, {{"open_status", "1"}}), Server(6)});
    EXPECT_THAT(log.Take(), ElementsAre(HasSubstr("Parse server list failed.")));
    EXPECT_EQ(list.mServerInfoLst.Keys(), List<int32_t>{4});
    EXPECT_EQ(list.mCurServerInfo->ServerId, 1);
}

TEST_F(ServerList, EachAccountGetsItsLastServer) {
    for (const auto& [account, server] : {std::pair("a_1|x", 2), std::pair("b", 3)}) {
        NtModule::SessionID = account;
        Take({Server(1), Server(2), Server(3)});
        list.PickServer(server);
        list.WriteLastLoginInfo();
    }
    NtModule::SessionID = "a_1|y";
    Take({Server(1), Server(2), Server(3)});
    EXPECT_EQ(list.mServerLstId, 2);
    list.PickServer(3);
    EXPECT_TRUE(list.IsCurSelServerLogined()) << "the device's other account was there";
}

TEST_F(ServerList, APasswordOfTheEarlierFormLeavesThePreferences) {
    Preferences::SetString("RecordPlayerData", "acc$pw$2");
    EXPECT_EQ(RememberedAccount::Read()->password, "pw");
    RememberedAccount{"acc", ""}.Write(3);
    EXPECT_EQ(Preferences::GetString("RecordPlayerData"), "acc$$3");
    EXPECT_EQ(RememberedAccount::Read()->password, "pw");
}

TEST(LoginRecords, TheEnteredServerComesFirst) {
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
    const LoginRecords records = CRecordDataParser::Parse("nobody$S_1___0#acc_pw$S7_7___0#b_x$S_x___0#c_x$S_1#");
    EXPECT_EQ(CRecordDataParser::FormatRecordInfo(records), "acc_" + kDigest + "$S7_7___0#");
}

TEST(LoginRecords, SeparatorsInNamesSurvive) {
    const auto record = New<CPlayerLastLoginInfo>();
    CRecordDataParser::RecordLocalSvrInfo(*record, Named(1, "a&b#%5F"), "x_y$", kDigest);
    const std::string text = CRecordDataParser::FormatRecordInfo({{"x_y$", record}});
    EXPECT_EQ(text, "x%5Fy%24_" + kDigest + "$a%26b%23%255F_1___0#");
    EXPECT_EQ(CRecordDataParser::Parse(text)["x_y$"]->mLocalSvrLst.First().mSvrName, "a&b#%5F");
}

}  // namespace
