#include <httplib.h>

#include <fstream>
#include <regex>
#include <set>

#include "base/Files.h"
#include "base/Json.h"
#include "net/RemoteProcedureCall.h"
#include "net/records/WorldRecords.h"
#include "sandbox/ScriptValues.h"
#include "sandbox/World.h"
#include "support/base/Hex.h"
#include "support/engine/BuildFolders.h"
#include "support/game/WireTest.h"

namespace {

using enum S2CProto;
using nlohmann::json;
using testing::ContainerEq;
using testing::Contains;
using testing::ElementsAre;

using Sandbox = WireTest;

TEST_F(Sandbox, RolesLastAcrossRestarts) {
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Add({.account = "a", .name = "旅人", .level = 7});
    sandbox::Sandbox restarted({.dataFolder = dataFolder.Path()});
    ASSERT_EQ(restarted.roles.Of("a").size(), 1u);
    EXPECT_EQ(restarted.roles.Find("旅人")->level, 7);
}

TEST_F(Sandbox, WhatTheRolesKeptIsReadWarily) {
    const std::filesystem::path file = dataFolder.Path() / "roles.json";
    const std::filesystem::path aside = dataFolder.Path() / "roles.json.damaged";
    const json sword = {{"id", 1},
                        {"index", {{"nGenre", 1}, {"nDetailType", 1}, {"nParticular", 1}, {"nLevel", 1}}},
                        {"count", 1},
                        {"place", {{"room", 2}, {"x", 0}, {"y", 0}}}};
    json unknown = sword, twice = sword, many = sword;
    unknown["id"] = 2;
    unknown["index"]["nGenre"] = 99;
    unknown["place"]["x"] = 1;
    twice["id"] = 3;
    many["id"] = 4;
    many["count"] = 2;
    many["place"]["x"] = 2;
    const json role = {{"id", 1001},
                       {"account", "a"},
                       {"name", "旅人"},
                       {"kept", {{"bag", {{"stacks", {sword, unknown, twice, many}}, {"lastId", 4}}}}}};

    // A stack that no client could have been given is left out, and the rest kept: one of no template of the sample,
    // one in a cell that another holds, and two swords in one stack.
    Files::WriteText(file, json::array({role}).dump());
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Save();
    const json kept = ReadJson(Files::ReadText(file)).at(0).at("kept");
    ASSERT_EQ(kept.at("bag").at("stacks").size(), 1u);
    EXPECT_EQ(kept.at("bag").at("stacks").at(0).at("id"), 1);
    EXPECT_FALSE(Files::Exists(aside));

    // A part that cannot be read begins afresh, and the file is set aside whole before it is written again.
    json broken = role;
    broken["kept"]["tasks"] = "torn";
    Files::WriteText(file, json::array({broken}).dump());
    sandbox::Sandbox restarted({.dataFolder = dataFolder.Path()});
    restarted.roles.Save();
    EXPECT_EQ(ReadJson(Files::ReadText(aside)).at(0).at("kept").at("tasks"), "torn");
    EXPECT_EQ(ReadJson(Files::ReadText(file)).at(0).at("kept").at("tasks"), json({{"held", json::array()}}));
    EXPECT_NE(restarted.roles.Find("旅人"), nullptr);

    // Two parts that cannot be read set the file aside once, and do not lose it the second time.
    broken["kept"]["mail"] = "torn too";
    Files::WriteText(file, json::array({broken}).dump());
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Save();
    ASSERT_TRUE(Files::Exists(aside));
    EXPECT_EQ(ReadJson(Files::ReadText(aside)).at(0).at("kept").at("mail"), "torn too");

    // A file that is no list of roles is set aside, and the sandbox begins with none.
    Files::WriteText(file, "{\"torn");
    EXPECT_TRUE(sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Of("a").empty());
    EXPECT_EQ(Files::ReadText(aside), "{\"torn");
}

TEST_F(Sandbox, KeptStagesAreOnlyThoseThatCouldBeHeld) {
    const std::filesystem::path file = dataFolder.Path() / "roles.json";
    const auto stage = [](int32_t taskId, int32_t position, int32_t group) {
        return json{{"taskId", taskId}, {"position", position}, {"group", group}};
    };
    // Kept, then: the pedlar's stage; a task the sample has not; a stage it has not; a second of the elder's stages,
    // the first's group once more, a group that holds no stage, and a stage of a run that kept no group.
    const json held = {stage(2, 1, 1001), stage(9, 1, 1002), stage(1, 9, 1003),
                       stage(1, 1, 1004), stage(1, 2, 1005), stage(3, 1, 1001),
                       stage(3, 1, 999),  stage(3, 1, 1021), {{"taskId", 3}, {"position", 1}}};
    const json role = {{"id", 1001}, {"account", "a"}, {"name", "旅人"}, {"kept", {{"tasks", {{"held", held}}}}}};
    Files::WriteText(file, json::array({role}).dump());
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Save();
    EXPECT_EQ(ReadJson(Files::ReadText(file)).at(0).at("kept").at("tasks").at("held"),
              json({stage(2, 1, 1001), stage(1, 1, 1004)}));
}

TEST_F(Sandbox, GoodsOnSaleLastAcrossRestartsAndOnlyThoseThatCouldHaveBeenPutUp) {
    const std::filesystem::path file = dataFolder.Path() / "roles.json";
    const json potion = {{"nGenre", 17}, {"nDetailType", 1}, {"nParticular", 1}, {"nLevel", 1}};
    const auto goods = [&](json index, int32_t count, int32_t price) {
        return json{{"what", {{"dataType", 0}, {"index", std::move(index)}}}, {"count", count}, {"price", price}};
    };
    json unknown = potion;
    unknown["nGenre"] = 99;
    // Kept, then: of no kind that the market takes, none of it, too dear, and a pet that is no pet.
    const json stall = {{"goods",
                         {goods(potion, 5, 10),
                          goods(unknown, 1, 10),
                          goods(potion, 0, 10),
                          goods(potion, 5, 999),
                          {{"what", {{"dataType", 1}, {"kind", 1}}}, {"count", 1}, {"price", 480}}}},
                        {"boxes", 99},
                        {"owed", 30}};
    const json role = {{"id", 1001}, {"account", "a"}, {"name", "旅人"}, {"kept", {{"market", stall}}}};
    Files::WriteText(file, json::array({role}).dump());
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Save();
    const json kept = ReadJson(Files::ReadText(file)).at(0).at("kept").at("market");
    ASSERT_EQ(kept.at("goods").size(), 1u) << kept;
    EXPECT_EQ(kept.at("goods").at(0).at("count"), 5);
    EXPECT_EQ(kept.at("goods").at(0).at("price"), 10);
    EXPECT_EQ(kept.at("boxes"), 8) << "no more than a stall may have";
    EXPECT_EQ(kept.at("owed"), 30);
}

TEST_F(Sandbox, RedPacketsNotHandedOutLastAcrossRestartsForTheLevelsReached) {
    const std::filesystem::path file = dataFolder.Path() / "roles.json";
    // Twice the same, one for no tenth level, and one for a level not reached.
    const json role = {{"id", 1001},
                       {"account", "a"},
                       {"name", "旅人"},
                       {"level", 20},
                       {"kept", {{"red packets", {{"held", {10, 10, 15, 30, 20}}}}}}};
    Files::WriteText(file, json::array({role}).dump());
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Save();
    EXPECT_EQ(ReadJson(Files::ReadText(file)).at(0).at("kept").at("red packets").at("held"), json({10, 20}));
}

TEST_F(Sandbox, AKeptBookHoldsOnlyRelationsThatCouldBe) {
    const std::filesystem::path file = dataFolder.Path() / "roles.json";
    // The role as its own friend, a friend twice, and a relation of no kind there is.
    const json book = {{"partners", {{2, {1001, 1002, 1002}}, {99, {1002}}}}, {"askers", {1001, 1002}}};
    const json role = {{"id", 1001}, {"account", "a"}, {"name", "旅人"}, {"kept", {{"relations", book}}}};
    Files::WriteText(file, json::array({role}).dump());
    sandbox::Sandbox({.dataFolder = dataFolder.Path()}).roles.Save();
    const json kept = ReadJson(Files::ReadText(file)).at(0).at("kept").at("relations");
    EXPECT_EQ(kept.at("partners"), json({{2, {1002}}})) << kept;
    EXPECT_EQ(kept.at("askers"), json({1002}));
}

TEST_F(Sandbox, OnlyItsOwnerDeletesARole) {
    servers.roles.Add({.account = "other", .name = "他"});
    servers.roles.Add({.account = agent->Token, .name = "我"});
    SignIn();
    for (const char* name : {"他", "我"}) {
        DEL_PLAYER_COMMAND deletion;
        deletion.szRoleName = name;
        agent->Send2GateWay(deletion);
    }
    ASSERT_TRUE(RunUntil([&] { return roleLists.back().roleCount == 0; }));
    EXPECT_NE(servers.roles.Find("他"), nullptr);
}

TEST_F(Sandbox, KeepsTheViewAliveAndAnswersRequests) {
    sandbox::World& world = servers.game.TheWorld();
    KOBJ_REQUEST_SYNC forObject;
    forObject.nID = world.AddObject({}).sync.id();
    NPC_REQUEST_COMMAND forEntity;
    forEntity.ID = world.AddEntity({.mapId = 2}).sync.id();
    EnterGame();

    noted.clear();
    agent->Send(forObject);
    agent->Send(forEntity);
    RunSeconds(5);
    for (const S2CProto id : {s2c_syncnpcmin2, s2c_syncnpcminplayer, s2c_syncobjstate, s2c_objadd, s2c_requestnpcfail})
        EXPECT_THAT(noted, Contains(id));

    noted.clear();
    servers.game.EnterMap(servers.game.Newest(), 2, 128, 256);
    ASSERT_TRUE(RunUntil([&] { return noted.size() >= 3; }));
    EXPECT_THAT(std::span(noted).first(3), ElementsAre(s2c_syncworld, s2c_syncnpc, s2c_syncplayer));
}

TEST_F(Sandbox, SpeaksScriptCallsAsJson) {
    json heard;
    servers.game.OnScript("Cmd", [&](sandbox::Session&, const json& arguments) { heard = arguments; });
    EnterGame();
    RemoteProcedureCall::CallServerScript("Cmd", "Sub", 7, true);
    ASSERT_TRUE(RunUntil([&] { return !heard.is_null(); }));
    EXPECT_EQ(heard, json({"Sub", 7, true}));
    EXPECT_THAT(servers.game.ScriptCalls("Cmd"), ElementsAre(heard));
    EXPECT_EQ(ToHex(sandbox::WriteScriptValue({"a", {{"2", false}}})), "7B 73 01 00 61 7B 3B 64 02 00 00 00 46 7D 7D");
}

TEST_F(Sandbox, ServesFilesWithRangesAndFailsOnDemand) {
    Files::WriteText(dataFolder.Path() / "served/file", "0123456789");
    Files::WriteText(dataFolder.Path() / "secret", "x");
    servers.web.ServeFolder("/files/", dataFolder.Path() / "served");
    httplib::Client client(servers.web.Url());

    const auto part = client.Get("/files/file", {{"Range", "bytes=7-"}});
    EXPECT_EQ(std::pair(part->status, part->body), std::pair(206, std::string("789")));
    EXPECT_EQ(client.Get("/files/../secret")->status, 404);

    servers.web.Fail("/main");
    EXPECT_EQ(client.Get("/main/client/servers/list/a/b")->status, 503);
    const json list = json::parse(client.Get("/backup/client/servers/list/a/b")->body);
    EXPECT_EQ(list[0]["internet_port"], servers.gateway.port.Number());
}

// The services' document explains the configuration that the sandbox writes line by line, and its example shows it.
TEST_F(Sandbox, WritesTheConfigurationThatTheServicesDocumentExplains) {
    std::ifstream document(BuildFolders::SampleSources().parent_path() / "docs/SERVICES.md");
    std::set<std::string> explained, shown;
    std::string example;
    bool inSection = false, inExample = false;
    const std::regex explanation(R"(^- `(\w+)`(?:, `(\w+)`)*:)"), name(R"(`(\w+)`)");
    for (std::string line; std::getline(document, line);) {
        if (line.starts_with("## ")) inSection = line.find("--write-config") != std::string::npos;
        if (!inSection) continue;
        if (line == "```json" || (inExample && line == "```")) {
            inExample = !inExample;
        } else if (inExample) {
            example += line;
        } else if (std::regex_search(line, explanation)) {
            const std::string names = line.substr(0, line.find(':'));
            for (auto at = std::sregex_iterator(names.begin(), names.end(), name); at != std::sregex_iterator(); ++at)
                explained.insert((*at)[1]);
        }
    }
    const json shownConfig = json::parse(example);
    for (const auto& [key, value] : shownConfig.at("edition").items()) shown.insert(key);
    std::set<std::string> written{"scrambler"};
    for (const auto& [key, value] : servers.clientConfig.at("edition").items()) written.insert(key);
    EXPECT_THAT(explained, ContainerEq(written)) << "each line written is explained, and nothing else";
    shown.insert("scrambler");
    // The example is of a sandbox that serves no resources.
    written.erase("updateurl");
    EXPECT_THAT(shown, ContainerEq(written)) << "the example shows what the sandbox writes";
}

}  // namespace
