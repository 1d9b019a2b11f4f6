#include "activities/ActivityEvents.h"
#include "activities/cards/CardMgr.h"
#include "activities/cards/PlayerCard.h"
#include "core/Messenger.h"
#include "proto/PlayerEnums.h"
#include "support/base/Hex.h"
#include "support/game/WorldTest.h"
#include "world/player/Player.h"

namespace {

using testing::ElementsAre;
using namespace MessengerKeyDefine;

/// The own player's cards, with the card manager's bonuses and the events noted as text.
class PlayerCardTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        world->AddOwnPlayer();
        Card::CardMgr::Instance().ApplyOrRemoveCardAttribsAction = [this](int32_t id, int32_t level, bool isAdd) {
            notes.push_back(Format("{0}{1}@{2}", isAdd ? "+" : "-", id, level));
        };
        for (const Symbol event : {Key_CardDataUpdate, Key_CardActive, Key_CardLevelUp})
            Messenger<int32_t>::AddListener(event, [this, event](int32_t id) {
                notes.push_back(Format("{0} {1}", event.Text().substr(std::string_view("Key_Card").size()), id));
            });
    }

    PlayerCard& cards() { return *Player::me()->mCard; }

    /// The body of record 230 after its sub-id: the card sync kind and the message, in hexadecimal.
    void Send(std::string_view body) {
        DovVariableLengthProtocol record(S2CProto::s2c_synplayer_extend);
        record.Data = {Underlying(KE_PLAYER_PROTOCOL::emPLAYER_S2C_CARD)};
        const Bytes bytes = FromHex(body);
        record.Data.insert(record.Data.end(), bytes.begin(), bytes.end());
        world->Receive(record.ToBytes());
    }

    std::vector<std::string> notes;
};

TEST_F(PlayerCardTest, LevelsReplaceTheirBonusesAndActivationsStartAtZero) {
    // A level for a card never activated adds it, with one application and no removal.
    Send("02 08 07 10 03");
    EXPECT_EQ(cards().GetCardData(7)->Level, 3);
    EXPECT_THAT(notes, ElementsAre("+7@3", "DataUpdate 7", "LevelUp 7"));
    notes.clear();
    Send("02 08 07 10 04");
    EXPECT_THAT(notes, ElementsAre("-7@3", "+7@4", "DataUpdate 7", "LevelUp 7"));
    notes.clear();
    // Activating it again starts it at 0, without taking the level-4 bonuses away.
    Send("01 08 07");
    EXPECT_EQ(cards().GetCardData(7)->Level, 0);
    EXPECT_THAT(notes, ElementsAre("+7@0", "Active 7", "DataUpdate 7"));
}

TEST_F(PlayerCardTest, AListStoresWithoutBonusesAndTheLastEntryHolds) {
    // Two entries for card 5 (levels 1 and 2), then card 9 at level 0.
    Send("00 0A 04 08 05 10 01 0A 04 08 05 10 02 0A 02 08 09");
    EXPECT_EQ(cards().GetCardData(5)->Level, 2);
    EXPECT_THAT(notes, ElementsAre("DataUpdate 5", "DataUpdate 5", "DataUpdate 9"));
    List<Ref<PlayerCardData>> list = cards().CardDatas();
    list.Clear();
    EXPECT_EQ(cards().CardDatas().Count(), 2);

    // A kind byte alone is a message with nothing set; a body without it is refused, and kind 3 is ignored.
    notes.clear();
    Send("01");
    EXPECT_TRUE(cards().GetCardData(0));
    Send("");
    EXPECT_THAT(log.Take(), ElementsAre(testing::HasSubstr("Handle gameserver protocol")));
    Send("03 08 05");
    EXPECT_THAT(notes, ElementsAre("+0@0", "Active 0", "DataUpdate 0"));
    cards().Clear();
    EXPECT_FALSE(cards().GetCardData(5));
}

}  // namespace
