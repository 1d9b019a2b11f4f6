#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Errors.h"
#include "net/records/VIEWITEMINFO.h"
#include "proto/kprotocol.pb.h"

namespace {

using testing::ElementsAre;

TEST(ItemView, TakesWhatFitsItsFieldsFromTheMessage) {
    Kprotocol::KVIEWITEMINFO message;
    message.set_id(4000000000u);
    message.set_genre(1);
    message.set_detail(300);
    message.set_count(65537);
    for (int32_t n = 1; n <= 14; ++n) message.add_gen_info(n);
    message.add_randomma(9);
    Kprotocol::KVIEWITEMINFO::EquipSocketData* socket = message.add_socket();
    socket->set_status(1);
    socket->set_particular(2);
    socket->set_level(3);
    for (const uint32_t skill : {11u, 12u}) {
        Kprotocol::KVIEWITEMINFO::EquipSkillData* extra = message.add_equipskill();
        extra->set_skill_id(skill);
        extra->set_skill_level(skill - 10);
    }
    message.set_custom("刻字");

    VIEWITEMINFO view;
    view.ParseItemInfo(message);
    EXPECT_EQ(view.dwID, 4000000000u);
    EXPECT_EQ(view.wDetail, 300);
    EXPECT_EQ(view.wCount, 1);
    EXPECT_EQ(view.anGenInfo.back(), 12);
    EXPECT_EQ(view.byRandomMa[0], 9);
    EXPECT_EQ(view.byRandomMa[1], 0);
    EXPECT_THAT(std::vector<uint8_t>(view.arySocket.begin(), view.arySocket.begin() + 4), ElementsAre(1, 2, 3, 0));
    EXPECT_EQ(view.haveSkill, 2);
    EXPECT_EQ(view.tabExtraSkill[1].nSkillID, 12u);
    EXPECT_EQ(view.tabExtraSkill[1].nSkillLevel, 2);
    EXPECT_EQ(view.tabExtraSkill[2].nSkillID, 0u);
    EXPECT_EQ(view.abyCustom, "");
}

TEST(ItemView, AValueTooLargeForItsByteEndsTheReadingThere) {
    Kprotocol::KVIEWITEMINFO message;
    message.set_genre(2);
    message.set_detail(5);
    message.set_level(300);
    VIEWITEMINFO view;
    EXPECT_THROW(view.ParseItemInfo(message), CastError);
    EXPECT_EQ(view.byGenre, 2);
    EXPECT_EQ(view.wDetail, 5);
    EXPECT_EQ(view.byLevel, 0);
}

}  // namespace
