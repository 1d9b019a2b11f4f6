/*
 * Feeds the chat manager hand-made lines and protocol messages and checks what it files, shows and
 * stores. The fixture starts the sample scripts, points the data path at the test's own folder and
 * sets the player's GUID, which names the history files. A line enters through AddChat, lands in
 * its channel or, for a private line, in a conversation, and is read back through Contents or the
 * private chat getters. Messenger listeners record the notices raised on the way. The history
 * tests follow a fixed order: file lines, save or log out, load the index, then open a
 * conversation.
 */
#include "chat/ChatManager.h"

#include "base/Files.h"
#include "chat/ChatEvents.h"
#include "chat/ChatLinkProcess.h"
#include "core/Messenger.h"
#include "data/StringsMgr.h"
#include "engine/platform/Application.h"
#include "engine/scene/Time.h"
#include "engine/storage/Preferences.h"
#include "items/ItemManager.h"
#include "proto/kprotocol.pb.h"
#include "social/KRelationList.h"
#include "social/SocialEvents.h"
#include "support/engine/BuildFolders.h"
#include "support/game/ScriptTest.h"
#include "ui/UIEvents.h"
#include "ui/notices/HorseMsg.h"
#include "world/npc/Npc.h"
#include "world/player/Player.h"

namespace {

using namespace Chat;
using namespace MessengerKeyDefine;

/// The manager over the sample's chat script and string table, with the files of the device in a folder of its own.
class ChatManagerTest : public ScriptTest {
protected:
    void SetUp() override {
        ScriptTest::SetUp();
        StartSampleScripts();
        const Bytes strings = Files::Read(BuildFolders::SampleSources() / "settings" / "stringtable.txt");
        StringsMgr::OnLoadConfig("stringtable", strings);
        Application::SetPaths(Application::ContentPath(), (folder.Path() / "data").string());
        Player::me()->mGuidString = "G1";
        // Comes after the scripts have started, because the channel list is taken from them.
        chat.GetChatChannelInfoList();
        // Records a notice as channel and name, such as "2 阿明", so that tests can compare plain
        // strings.
        Messenger<int32_t, std::string>::AddListener(Key_UpdateChatChannel, [this](int32_t channel, std::string name) {
            updates.push_back(std::to_string(channel) + " " + name);
        });
    }

    // Builds a line without filing it, so a test can still set other members, such as the role id,
    // before AddChat.
    Ref<ChatInfo> Line(int32_t channel, std::string content, std::string target = "阿明") {
        const Ref<ChatInfo> info = chat.GetChatInfo();
        info->ChatChannel = channel;
        info->ChatContent = std::move(content);
        info->Target = std::move(target);
        return info;
    }

    // Builds a string byte by byte, so that zeros inside it are kept; a plain literal would end at
    // the first one.
    static std::string Raw(std::initializer_list<int> values) {
        std::string bytes;
        for (const int value : values) bytes.push_back(static_cast<char>(value));
        return bytes;
    }

    /// The content that a channel line of these bytes shows; "refused" when it is not filed.
    std::string Received(const std::string& bytes, std::string sender = "阿明") {
        Kprotocol::CHAT_CHANNELCHAT_SYNC message;
        message.set_channel_type(3);
        message.set_some_one(std::move(sender));
        message.set_sever_msgs(bytes);
        // A refused line leaves the last line as it was, so a changed reference is the sign that
        // this one was filed. Comparing the content instead would miss a line that repeats the one
        // before.
        const Ref<ChatInfo> before = chat.LastChatInfo;
        chat.AddChat(message);
        return chat.LastChatInfo && chat.LastChatInfo != before ? chat.LastChatInfo->ChatContent : "refused";
    }

    std::vector<std::string> Contents(int32_t channel) {
        ChatManager::ChatList list;
        chat.GetChat(channel, list);
        std::vector<std::string> contents;
        for (const Ref<ChatInfo>& info : list) contents.push_back(info->ChatContent);
        return contents;
    }

    ChatManager& chat = ChatManager::Instance();
    std::vector<std::string> updates;
};

TEST_F(ChatManagerTest, AChannelKeepsItsNewestThirtyAndAViewMergesByOrder) {
    // With 31 lines and room for 30, the oldest, w0, drops out and w1 becomes the first.
    for (int32_t i = 0; i < 31; ++i) chat.AddChat(Line(3, "w" + std::to_string(i)));
    const std::vector<std::string> world = Contents(3);
    ASSERT_EQ(world.size(), 30u);
    EXPECT_EQ(world.front(), "w1");
    EXPECT_EQ(world.back(), "w30");

    for (int32_t i = 0; i < 20; ++i) chat.AddChat(Line(2, "t" + std::to_string(i)));
    // Channel 10 shows the lines of several channels together. From 30 world lines and 20 of
    // channel 2 it keeps the newest 30: w21 to w30 and then t0 to t19.
    const std::vector<std::string> general = Contents(10);
    ASSERT_EQ(general.size(), 30u);
    EXPECT_EQ(general.front(), "w21");
    EXPECT_EQ(general.back(), "t19");
    EXPECT_EQ(updates.back(), "2 阿明");
    EXPECT_TRUE(Contents(99).empty());

    // Private lines are kept by conversation, and the private channel's view gathers every one's.
    for (int32_t i = 0; i < 40; ++i) {
        const Ref<ChatInfo> line = Line(-1, "p" + std::to_string(i), i % 2 == 0 ? "阿明" : "小芳");
        line->RoleId = i % 2 == 0 ? 77 : 78;
        chat.AddChat(line);
    }
    // Each conversation holds its 20 lines in full. The limit of 30 applies to the joint view
    // below, which therefore starts at p10, with lines of both partners.
    EXPECT_EQ(chat.GetPrivateChatOriginalData("小芳").Count(), 20);
    const std::vector<std::string> whispers = Contents(-1);
    ASSERT_EQ(whispers.size(), 30u);
    EXPECT_EQ(whispers.front(), "p10");
    EXPECT_EQ(whispers.back(), "p39");
}

TEST_F(ChatManagerTest, AnEmptyLineIsRefusedAndAClearForgetsTheLastLine) {
    EXPECT_FALSE(chat.AddChat(Line(3, "")));
    EXPECT_FALSE(chat.LastChatInfo);
    EXPECT_TRUE(chat.AddChat(Line(3, "hi")));
    // The refused line before it took no number, so the first filed line gets 0.
    EXPECT_EQ(chat.LastChatInfo->ChatIndex, 0);
    // Clearing channel 16 empties channel 3 as well and forgets the last line. The notice carries
    // an empty name, since no sender is involved.
    chat.ClearChannelChatData(16);
    EXPECT_FALSE(chat.LastChatInfo);
    EXPECT_EQ(updates.back(), "16 ");
    EXPECT_TRUE(Contents(3).empty());
}

TEST_F(ChatManagerTest, ALocalLineCarriesTheOwnCharactersDetails) {
    const Ref<Npc> self = Player::me()->npc = New<Npc>();
    self->name = "我";
    self->level = 42;
    self->honorLevel = 6;
    self->RoleId = 77;
    // This overload is given only the channel and the text, so the name, levels and role id
    // checked below have to come from the player's character.
    chat.AddChat(3, "hello", false);
    Player::me()->npc = nullptr;
    // The VIP level is read from task values that this fixture leaves undefined.
    log.Take();
    ASSERT_TRUE(chat.LastChatInfo);
    EXPECT_EQ(chat.LastChatInfo->Target, "我");
    EXPECT_EQ(chat.LastChatInfo->PlayerLevel, 42);
    EXPECT_EQ(chat.LastChatInfo->AbLevel, 6);
    EXPECT_EQ(chat.LastChatInfo->RoleId, 77u);
    EXPECT_EQ(chat.LastChatInfo->ChatType, eChatType::OneSay);
}

TEST_F(ChatManagerTest, ContentIsReadPieceByPiece) {
    // A zero byte ends the content, so "cd" is never read. A link opens with three bytes of 255
    // and one for its kind, and its numbers follow with the low byte first: in the pet link below,
    // 1, 0, 0, 0 reads as 1 and 9, 0, 0, 0 as 9.
    EXPECT_EQ(Received("ab" + Raw({0}) + "cd"), "ab");
    EXPECT_EQ(Received("plain"), "plain");
    // A link that the scripts cannot measure, or one longer than what came, refuses the line.
    EXPECT_EQ(Received("x" + Raw({255, 255, 255, 99, 0})), "refused");
    // A link of kind 3 carries ten bytes, as the one with map 99 below does, and only two came
    // here.
    EXPECT_EQ(Received(Raw({255, 255, 255, 3, 1, 0})), "refused");
    // Text after the last link, with no closing zero, is kept.
    EXPECT_EQ(Received("隊" + Raw({255, 255, 255, 4}) + "來"), "隊" +
                                                                   ItemManager::GetColorStr(PropQuality::Blue, false) +
                                                                   "[url=OnTeamClick,阿明][加入阿明的隊伍][-][/url]來");
    // A pet of a kind that the table lacks is nameless; a question that it lacks changes nothing.
    EXPECT_EQ(Received(Raw({255, 255, 255, 14, 1, 0, 0, 0, 9, 0, 0, 0, 0})),
              "[url=OnPetClick,1,9]" + ItemManager::GetColorStr(PropQuality::Normal, false) + "[][-][/url]");
    EXPECT_EQ(Received("問" + Raw({255, 255, 255, 8, 5, 0, 0})), "問");
    // A link of a map that does not exist empties what came before; text after it still shows.
    EXPECT_EQ(Received("在" + Raw({255, 255, 255, 3, 99, 0, 1, 0, 2, 0, 1, 0, 0, 0}) + "!"), "!");
    // A decoder that wants more than its link's length finds the link malformed, and reads nothing after it.
    Run("local measure = ChatManager.GetLinkLength\n"
        "ChatManager.GetLinkLength = function(self, t, d, o) return t == 3 and 2 or measure(self, t, d, o) end");
    // The replaced function claims two bytes for kind 3, so the check of the length passes and the
    // decoder is the one that runs short. Had it read on into the letters, the line would have
    // been filed. The replacement stays in force, so a further check of such links belongs above
    // it.
    EXPECT_EQ(Received(Raw({255, 255, 255, 3, 1, 0}) + "abcdefghij"), "refused");
}

TEST_F(ChatManagerTest, AnUnreadPrivateLineWaitsInItsConversation) {
    int32_t raised = 0;
    Messenger<>::AddListener(Key_PrivateChatNumChange, [&] { ++raised; });
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    message.set_some_one("小芳");
    message.set_role_id(77);
    message.set_sever_msgs("在嗎" + Raw({0}));
    chat.AddChat(message);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(chat.GetRoleId("小芳"), 77u);
    EXPECT_EQ(chat.GetPrivateChatReviewNum("小芳"), 1);
    EXPECT_TRUE(chat.HasNotReadPrivateChat());
    // The same count as above, now from the table of unread numbers, which is looked up by name.
    EXPECT_EQ(chat.GetPrivateChatReview().GetOr("小芳"), 1);
    EXPECT_EQ(updates.back(), "-1 小芳");

    // Reading a conversation this way marks it as read. GetPrivateChatOriginalData, used below,
    // leaves the unread count alone.
    const ChatManager::ChatList lines = chat.GetPrivateChatData("小芳");
    ASSERT_EQ(lines.Count(), 1);
    EXPECT_EQ(lines[0]->ChatType, eChatType::OneToSelf);
    EXPECT_EQ(lines[0]->ChatContent, "在嗎");
    EXPECT_FALSE(chat.HasNotReadPrivateChat());

    for (int32_t i = 0; i < 50; ++i) chat.AddChat(message);
    // The conversation now got 51 lines and keeps 50. The unread count is 50 as well, since the
    // first line had been read before.
    EXPECT_EQ(chat.GetPrivateChatOriginalData("小芳").Count(), 50);
    EXPECT_EQ(chat.GetPrivateChatReviewNum("小芳"), 50);
    EXPECT_TRUE(chat.GetPrivateChatData("nobody").IsEmpty());
}

TEST_F(ChatManagerTest, ConversationsOutliveTheLoginAndAClearedOneLeavesNoFile) {
    // Files a private line as if it came from the server; the role id, not the name, will form the
    // name of its history file.
    const auto say = [&](uint32_t roleId, const std::string& name, const std::string& text) {
        Kprotocol::CHAT_SOMEONECHAT_SYNC message;
        message.set_some_one(name);
        message.set_role_id(roleId);
        message.set_sever_msgs(text + Raw({0}));
        chat.AddChat(message);
    };
    say(5, "甲", "一");
    say(5, "甲", "二");
    say(6, "乙", "三");
    // Cleared before anything was saved, so the save must write neither a file nor an index entry
    // for it.
    chat.ClearPrivateChatData("乙");
    chat.SaveDataToDisk();
    const std::filesystem::path folder = std::filesystem::path(ChatManager::HistoryFolder());
    EXPECT_TRUE(Files::Exists(folder / "G1-5"));
    EXPECT_FALSE(Files::Exists(folder / "G1-6"));
    const std::string index = Files::ReadText(ChatManager::HistoryIndexPath());
    EXPECT_TRUE(index.starts_with(R"([{"n":"甲","r":5,"f":0,"l":0,"a":0,"s":0,"t":)")) << index;
    // The index has one object for each conversation, so counting the opening braces counts the
    // conversations.
    EXPECT_EQ(std::ranges::count(index, '{'), 1);

    // The logout empties the memory, so what is found after it can only come from the files.
    chat.OnLogout();
    EXPECT_TRUE(chat.PrivateChats().IsEmpty());
    chat.LoadHistoryChatData();
    ASSERT_TRUE(chat.GetPrivateChatInfo("甲"));
    // Both lines were unread at the logout, but a conversation from the index starts with none
    // unread.
    EXPECT_EQ(chat.GetPrivateChatReviewNum("甲"), 0);
    // Loading the history reads only the index. The lines of a conversation are fetched when it is
    // first opened, here by GetPrivateChatData.
    EXPECT_FALSE(chat.GetPrivateChatInfo("甲")->IsHistoryLoaded());
    const ChatManager::ChatList lines = chat.GetPrivateChatData("甲");
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[1]->ChatContent, "二");
    EXPECT_EQ(lines[1]->ChatType, eChatType::OneToSelf);

    // Clearing a stored conversation that was never opened since login clears its stored lines too.
    chat.OnLogout();
    chat.LoadHistoryChatData();
    // The conversation must still be unopened at this point, or the clear would only be tested on
    // lines already in memory.
    ASSERT_FALSE(chat.GetPrivateChatInfo("甲")->IsHistoryLoaded());
    chat.ClearPrivateChatData("甲");
    EXPECT_FALSE(Files::Exists(folder / "G1-5"));
    chat.SaveDataToDisk();
    EXPECT_EQ(Files::ReadText(ChatManager::HistoryIndexPath()), "[]");
}

TEST_F(ChatManagerTest, ThePrivateViewListsStoredLinesOfEveryConversationByTime) {
    // Two conversations that took turns this morning, an hour apart line by line.
    const DateTime morning = Time::LocalNow().AddSeconds(-5 * 3600);
    const std::vector<std::pair<uint32_t, std::string>> turns = {{5, "甲一"}, {6, "乙一"}, {5, "甲二"}, {6, "乙二"}};
    for (size_t turn = 0; turn < turns.size(); ++turn) {
        const auto& [roleId, text] = turns[turn];
        Kprotocol::CHAT_SOMEONECHAT_SYNC message;
        message.set_some_one(roleId == 5 ? "甲" : "乙");
        message.set_role_id(roleId);
        message.set_sever_msgs(text + Raw({0}));
        chat.AddChat(message);
        // A filed line carries the present time, so the wanted one is written over it afterwards.
        // Without that, the four lines would lie too close together to tell an order by time from
        // the order of arrival.
        chat.LastChatInfo->CreateTime = morning.AddSeconds(3600 * static_cast<int32_t>(turn));
    }
    const std::vector<std::string> inTurn = {"甲一", "乙一", "甲二", "乙二"};
    // Going through one conversation after the other would give 甲一, 甲二, 乙一, 乙二 instead.
    EXPECT_EQ(Contents(-1), inTurn);

    chat.OnLogout();
    chat.LoadHistoryChatData();
    EXPECT_EQ(Contents(-1), inTurn) << "read back from the device";
    // A line of this login comes after them all.
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    message.set_some_one("甲");
    message.set_role_id(5);
    message.set_sever_msgs("甲三" + Raw({0}));
    chat.AddChat(message);
    EXPECT_EQ(Contents(-1).back(), "甲三");
}

TEST_F(ChatManagerTest, ALogoutSavesTheHistoryOfTheRoleThatLoggedIn) {
    // Here the manager takes note of the role that is playing; the logout below relies on it once
    // the player's GUID is gone.
    chat.OnLoginEnd();
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    message.set_some_one("甲");
    message.set_role_id(5);
    message.set_sever_msgs("一" + Raw({0}));
    chat.AddChat(message);
    // The own player's record is gone before the managers hear of the logout, and no save has come due yet.
    Player::me()->mGuidString.clear();
    chat.OnLogout();
    // Spelled out by hand, because HistoryFolder gives an empty path by the time the files are
    // looked for.
    const std::filesystem::path history = folder.Path() / "data" / "Documents" / "ChatRecord";
    EXPECT_TRUE(Files::Exists(history / "G1-5"));
    EXPECT_TRUE(Files::Exists(history / "G1"));
    // Nothing is written for a role that is no longer playing.
    EXPECT_EQ(ChatManager::HistoryFolder(), "");
}

TEST_F(ChatManagerTest, AFailedSaveStaysWaitingAndWritesOnceTheFolderCanBeMade) {
    // A file where the history's folder belongs makes every write fail.
    const std::filesystem::path history = std::filesystem::path(ChatManager::HistoryFolder());
    Files::WriteText(history, "in the way");
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    message.set_some_one("甲");
    message.set_role_id(5);
    message.set_sever_msgs("一" + Raw({0}));
    chat.AddChat(message);
    // This save fails without touching the file in its way. The conversation must remain marked as
    // changed, or the next save would pass it over.
    chat.SaveDataToDisk();
    EXPECT_EQ(Files::ReadText(history), "in the way");

    std::filesystem::remove(history);
    // No line was added since the failed save, so only the kept mark can bring this conversation
    // to the disk.
    chat.SaveDataToDisk();
    EXPECT_TRUE(Files::Exists(history / "G1-5")) << "the conversation kept its changed mark";
    EXPECT_TRUE(Files::Exists(history / "G1"));
}

TEST_F(ChatManagerTest, AGuidThatIsNoPlainFileNameKeepsNoHistory) {
    // The GUID becomes part of a path, and "../x" would lead out of the history folder. For these
    // values the path is empty, which means that no history is kept.
    for (const char* guid : {"../x", "a/b", "", "..", "a b"}) {
        Player::me()->mGuidString = guid;
        EXPECT_EQ(ChatManager::HistoryIndexPath(), "") << guid;
    }
    // Letters of both cases, digits, a hyphen and an underscore are accepted.
    Player::me()->mGuidString = "Ab-9_z";
    EXPECT_TRUE(ChatManager::HistoryIndexPath().ends_with("ChatRecord/Ab-9_z"));
}

TEST_F(ChatManagerTest, ADamagedIndexEntryIsPassedOverAndHeldConversationsStay) {
    std::filesystem::create_directories(ChatManager::HistoryFolder());
    // The first entry lacks the member "t" and is dropped on its own; the two after it are still
    // read.
    Files::WriteText(ChatManager::HistoryIndexPath(),
                     R"([{"n":"甲","r":5,"f":0,"l":0,"a":0,"s":0},{"n":"乙","r":6,"f":0,"l":0,"a":0,"s":0,"t":0},)"
                     R"({"n":"丙","r":7,"f":0,"l":0,"a":0,"s":0,"t":0}])");
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    // Role 6 is already held under a newer name when the index is loaded, and the stored entry
    // must not replace it.
    message.set_some_one("乙新");
    message.set_role_id(6);
    message.set_sever_msgs("hi");
    chat.AddChat(message);
    chat.LoadHistoryChatData();
    EXPECT_FALSE(chat.GetPrivateChatInfo("甲"));
    EXPECT_EQ(chat.PrivateChats()[6]->Target, "乙新");
    EXPECT_EQ(chat.PrivateChats()[7]->Target, "丙");
}

TEST_F(ChatManagerTest, ALineBeforeTheLoginEndKeepsTheStoredConversationsListed) {
    std::filesystem::create_directories(ChatManager::HistoryFolder());
    Files::WriteText(
        ChatManager::HistoryIndexPath(),
        R"([{"n":"甲","r":5,"f":0,"l":0,"a":0,"s":0,"t":0},{"n":"乙","r":6,"f":0,"l":0,"a":0,"s":0,"t":0}])");
    Kprotocol::CHAT_SOMEONECHAT_SYNC message;
    message.set_some_one("丙");
    message.set_role_id(7);
    message.set_sever_msgs("早" + Raw({0}));
    // This conversation is in memory before the index has been read. Loading has to add the stored
    // ones to it, or the save would write an index with role 7 alone and lose the other two.
    chat.AddChat(message);
    chat.LoadHistoryChatData();
    chat.SaveDataToDisk();
    const std::string index = Files::ReadText(ChatManager::HistoryIndexPath());
    EXPECT_EQ(std::ranges::count(index, '{'), 3) << index;
    EXPECT_THAT(index, testing::AllOf(testing::HasSubstr(R"("n":"甲")"), testing::HasSubstr(R"("n":"乙")")));
}

TEST_F(ChatManagerTest, RecentInputsKeepTenAndARepeatMovesToTheEnd) {
    // Twelve inputs with room for ten: t0 and t1 drop out, and t2 is the oldest left.
    for (int32_t i = 0; i < 12; ++i) chat.AddInputHistory("t" + std::to_string(i), {});
    ASSERT_EQ(chat.HistoryInput().Count(), 10);
    EXPECT_EQ(chat.HistoryInput().First()->mDisplayStr, "t2");
    // The repeat is moved rather than added, so the count stays at ten and no other entry is
    // pushed out.
    chat.AddInputHistory("t5", {});
    EXPECT_EQ(chat.HistoryInput().Count(), 10);
    EXPECT_EQ(chat.HistoryInput().Last()->mDisplayStr, "t5");
}

TEST_F(ChatManagerTest, CostsFollowLevelStepsAndTheVipDiscount) {
    Run("ChatManager.tbChatCost = {[3] = {{10, 5}, {20, 8}}}");
    Run("ChatManager.tbChatVipDiscount = {{0, 50}, {3, 20}}");
    // Level 5 is below the first step, and the answer is that step's level as a negative number.
    // At 15 the cost of 5 is halved by the discount of 50 and 2.5 becomes 3; at 25 the cost of 8
    // becomes 4.
    EXPECT_EQ(chat.GetChatCostInfo(3, 5), -10);
    EXPECT_EQ(chat.GetChatCostInfo(3, 15), 3);
    EXPECT_EQ(chat.GetChatCostInfo(3, 25), 4);
    // Channel 2 has no row in the cost table and so costs nothing.
    EXPECT_EQ(chat.GetChatCostInfo(2, 25), 0);
    // The level goes into the upper 16 bits and the cost into the lower: 10 and 5 give 655365.
    EXPECT_EQ(ChatManager::MakeChatCostData(10, 5), 10 << 16 | 5);
    // The timed VIP level is a task value, which this test does not define.
    log.Take();
}

TEST_F(ChatManagerTest, ChannelSettingsAreStoredUnderTheRolesKey) {
    chat.InitChatSet();
    EXPECT_TRUE(chat.CanDisplayChatMsg(3));
    chat.SaveQuickChatSetValue(3, false);
    EXPECT_FALSE(chat.CanDisplayChatMsg(3));
    // The channels share one stored number with a bit for each, so switching channel 3 off must
    // leave the other bits set. The key ends in the player's GUID, which keeps the settings of two
    // roles apart.
    EXPECT_EQ(Preferences::GetInt("MainMsgSet_G1"), kAllChannelsOn & ~ChannelBit(3));
    chat.SaveQuickChatSetValue(3, true);
    EXPECT_EQ(Preferences::GetInt("MainMsgSet_G1"), kAllChannelsOn);
}

TEST_F(ChatManagerTest, ChannelsAnswerFromTheScriptsList) {
    EXPECT_EQ(chat.GetChannelName(3), "世界");
    EXPECT_EQ(chat.GetChannelName(42), "");
    // A channel that the list lacks has an empty name but still gets usable colours, so its text
    // can be drawn.
    EXPECT_EQ(chat.GetChannelColor(42), "FFFFFF");
    EXPECT_EQ(chat.GetRoleNameColor(42), "00ffff");
    EXPECT_EQ(ChatManager::GetChannelLabelStr(10), "<chl_0>");
    EXPECT_EQ(ChatManager::GetChannelLabelStr(3), "<chl_3>");
    // The view of channel 10 takes lines of channel 2 but no private ones. An unlisted channel
    // shows nothing, not even lines of channel 3.
    EXPECT_TRUE(chat.CanMsgDisplayInChannel(10, 2));
    EXPECT_FALSE(chat.CanMsgDisplayInChannel(10, -1));
    EXPECT_TRUE(chat.CanMsgDisplayInChannel(3, 3));
    EXPECT_FALSE(chat.CanMsgDisplayInChannel(42, 3));
    // An unlisted channel is not refused, and sends nothing.
    EXPECT_TRUE(chat.SendChat(42, "", "hi", {}));
    // The true above does not mean that the line went out. The input history shows it, as it stays
    // empty.
    EXPECT_TRUE(chat.HistoryInput().IsEmpty());
    // A line with links past the content's limit is refused before it is sent.
    const Ref<ChatInputLinkInfo> team = New<ChatInputLinkInfo>(4, List<Any>{});
    // The same text stands in the line below, which is how the link finds its place there.
    team->mLinkDes = "[x]";
    EXPECT_FALSE(chat.SendChat(3, "", std::string(600, 'a') + "[x]", {team}));
    EXPECT_TRUE(chat.HistoryInput().IsEmpty());
}

TEST_F(ChatManagerTest, AChannelCoolsDownOnlyAfterASend) {
    EXPECT_EQ(chat.GetLeftSendCdTime(3), 0);
    chat.SetSendTime(3);
    EXPECT_FLOAT_EQ(chat.GetLeftSendCdTime(3), 5);
    RunSeconds(2);
    // The margin allows for the length of a frame, as time moves on in steps.
    EXPECT_NEAR(chat.GetLeftSendCdTime(3), 3, 0.05);
    RunSeconds(4);
    // Six seconds have passed for a wait of five, and the rest is held at zero instead of going
    // negative.
    EXPECT_EQ(chat.GetLeftSendCdTime(3), 0);
    EXPECT_EQ(chat.GetLeftSendCdTime(42), 0);
}

TEST_F(ChatManagerTest, DynamicChannelsOpenOnceAndCloseByName) {
    int32_t changes = 0;
    Messenger<>::AddListener(Key_ChangeChatChannel, [&] { ++changes; });
    chat.AddDynChannel(4, "戰場");
    // Opening an open channel only changes its name. It raises no notice, and the list still holds
    // the channel once.
    chat.AddDynChannel(4, "戰場二");
    // The scripts do not list channel 42, so it is not opened.
    chat.AddDynChannel(42, "無");
    EXPECT_EQ(chat.DynChannelList, List<int32_t>{4});
    EXPECT_EQ(chat.GetChannelName(4), "戰場二");
    chat.RemoveDynChannel(4);
    chat.RemoveDynChannel(4);
    // One notice for opening and one for closing; the second close finds nothing to remove.
    EXPECT_EQ(changes, 2);
}

TEST_F(ChatManagerTest, RobotNamesAreFoundByTheirWholeText) {
    // The names come one to a line. The blanks around 丙丁 are cut off, and the empty line adds no
    // name, so an empty text is not found.
    ChatManager::OnLoadConfig("robotname", ToBytes("甲乙\n  丙丁 \n\n甲\n"));
    EXPECT_TRUE(ChatManager::StringIsInRobotName("甲乙"));
    EXPECT_TRUE(ChatManager::StringIsInRobotName("丙丁"));
    EXPECT_TRUE(ChatManager::StringIsInRobotName("甲"));
    // This text contains two listed names but is neither of them, so a search for parts would
    // wrongly accept it.
    EXPECT_FALSE(ChatManager::StringIsInRobotName("甲乙丙"));
    EXPECT_FALSE(ChatManager::StringIsInRobotName(""));
}

TEST_F(ChatManagerTest, RedPacketAndSystemLinesKeepNoRoleForTheirName) {
    // A name is kept only with both a text and a role id: neither an empty name nor an id of 0 is
    // stored, and the lookup gives 0 for both.
    chat.CacheRoleId("", 5);
    chat.CacheRoleId("甲", 0);
    EXPECT_EQ(chat.GetRoleId(""), 0u);
    EXPECT_EQ(chat.GetRoleId("甲"), 0u);
}

TEST_F(ChatManagerTest, ARefusedLoudspeakerOrRedPacketLineRunsNoMarquee) {
    std::vector<std::string> marquees;
    Messenger<Ref<HorseMsg>>::AddListener(Key_AddHorseMsg, [&](Ref<HorseMsg> msg) { marquees.push_back(msg->Msg); });
    Kprotocol::KRELATION_INFO blocked;
    blocked.set_role_id(9);
    blocked.set_relation_name("黑風");
    Relations::KRelationList::Instance().AddRelation(KEPLAYERRELATION_TYPE::emKPLAYERRELATION_TYPE_BLACKLIST, 1,
                                                     blocked);
    // Sends a loudspeaker line through AddAds, the way that also feeds the marquee.
    const auto speaker = [&](std::string sender, std::string text) {
        Kprotocol::CHAT_SOMEONECHAT_SYNC message;
        message.set_some_one(std::move(sender));
        message.set_sever_msgs(text + Raw({0}));
        chat.AddAds(message);
    };
    const auto packet = [&](std::string sender) {
        const auto data = New<RedPacketMgr::RedPacketDataBase>();
        data->playerName = std::move(sender);
        data->redPacketContent = "恭喜";
        data->key = "k1";
        return chat.AddChat(data);
    };
    speaker("黑風", "買");
    speaker("阿明", "");
    EXPECT_FALSE(packet("黑風"));
    EXPECT_TRUE(marquees.empty()) << "a blacklisted sender's or an empty line runs on no marquee";
    speaker("阿明", "賣");
    EXPECT_TRUE(packet("阿明"));
    // Only the two accepted lines ran, in the order in which they came, each with its sender in
    // its own kind of brackets.
    EXPECT_EQ(marquees, (std::vector<std::string>{"[阿明]賣", "【阿明】<redp>恭喜"}));
    // The accepted lines were filed in the world channel too, and the three refused ones were not.
    EXPECT_EQ(Contents(3).size(), 2u);
    // The relation list is one shared instance, so the blocked name is taken out again and cannot
    // affect a later test.
    Relations::KRelationList::Instance().Clear();
}

}  // namespace
