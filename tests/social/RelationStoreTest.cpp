/*
 * Checks how the relation list keeps entries by type and role id, how the fields of a received
 * entry are narrowed, and which new relations the rules allow. Tests add entries as protobuf
 * messages and read them back by role id, name or type. The rules look at the same singleton
 * store, so what a test adds there decides their answers.
 */
#include <gtest/gtest.h>

#include "proto/kprotocol.pb.h"
#include "social/KRelationList.h"

namespace {

using namespace Relations;
using enum KEPLAYERRELATION_TYPE;

Kprotocol::KRELATION_INFO Entry(uint32_t roleId, std::string name, int32_t level = 10) {
    Kprotocol::KRELATION_INFO info;
    info.set_role_id(roleId);
    info.set_relation_name(std::move(name));
    info.set_level(level);
    return info;
}

class RelationStoreTest : public testing::Test {
protected:
    // The fixture does not empty the store itself; entries stay until a test deletes them or calls
    // Clear.
    KRelationList& store = KRelationList::Instance();
};

TEST_F(RelationStoreTest, AnEntryOfTheSameRoleAndNameIsReplacedAndAnotherRoleKeptBeside) {
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 1, Entry(7, "阿明", 10));
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 1, Entry(7, "阿明", 12));
    ASSERT_EQ(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 7)->Count(), 1);
    EXPECT_EQ(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 7)->First()->info->wLevel, 12);

    // Only the second argument differs, 2 instead of 1, and that is enough for an entry of its
    // own, placed behind the first.
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 2, Entry(7, "阿明"));
    const auto* both = store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 7);
    ASSERT_EQ(both->Count(), 2);
    EXPECT_EQ((*both)[0]->nRole, 1);
    EXPECT_EQ((*both)[1]->nRole, 2);

    // An unknown id, or a known id under another type, changes nothing. A matching delete removes
    // both entries at once, whatever their nRole, and the lookup then gives null, not an empty
    // list, so a caller must check before using it.
    store.DelRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 8);
    store.DelRelation(emKPLAYERRELATION_TYPE_COUPLE, 7);
    EXPECT_EQ(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 7)->Count(), 2);
    store.DelRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 7);
    EXPECT_EQ(store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 7), nullptr);
    EXPECT_FALSE(store.HasRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, "阿明"));
}

TEST_F(RelationStoreTest, NarrowFieldsKeepTheLowBitsAndRoleIdsStayUnsigned) {
    Kprotocol::KRELATION_INFO info = Entry(4294967295u, "阿明");
    // 65536 + 30 leaves 30 in 16 bits, and 258 = 256 + 2 leaves 2 in 8 bits. The role id and the
    // battle points need all 32 bits: read as signed, 4294967295 would be -1.
    info.set_level(65536 + 30);
    info.set_faction(258);
    info.set_battlepoint(4294967295u);
    info.set_online(1);
    Ref<KRelationInfo> parsed;
    KRelationList::Parse_RoleRelation(info, parsed);
    EXPECT_EQ(parsed->wLevel, 30);
    EXPECT_EQ(parsed->byFaction, 2);
    EXPECT_EQ(parsed->dwRoleId, 4294967295u);
    EXPECT_EQ(parsed->nBattlePoint, 4294967295u);
    EXPECT_EQ(parsed->nOnline, 1);
}

TEST_F(RelationStoreTest, LooksUpByNameTypeAndRoleId) {
    // Role 3 stands under two types, and the lookup by name gives just one of them, the temporary
    // friend.
    store.AddRelation(emKPLAYERRELATION_TYPE_TMPFRIEND, 0, Entry(3, "小蘭"));
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 0, Entry(3, "小蘭"));
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 0, Entry(5, "阿明"));
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 0, Entry(4, "阿強"));

    EXPECT_EQ(store.GetRelation("小蘭"), emKPLAYERRELATION_TYPE_TMPFRIEND);
    EXPECT_EQ(store.GetRelation("阿明"), emKPLAYERRELATION_TYPE_BINDFRIEND);
    // The COUNT value means that no relation was found, so it must not be used as a type. Names
    // match exactly: the trailing space in the next line is enough to miss.
    EXPECT_EQ(store.GetRelation("nobody"), emKPLAYERRELATION_TYPE_COUNT);
    EXPECT_EQ(store.GetRelation("阿明 "), emKPLAYERRELATION_TYPE_COUNT);
    EXPECT_TRUE(store.HasRelationType(emKPLAYERRELATION_TYPE_BINDFRIEND, "阿強"));
    EXPECT_FALSE(store.HasRelation(emKPLAYERRELATION_TYPE_BLACKLIST, "阿強"));
    EXPECT_TRUE(store.HasRelation(4u));
    EXPECT_FALSE(store.HasRelation(6u));

    // Role id by role id, in the order the ids came.
    auto friends = store.GetRelationByType(emKPLAYERRELATION_TYPE_BINDFRIEND);
    // The ids were added as 3, 5, 4 and come back in that order, not sorted.
    ASSERT_EQ(friends.Count(), 3);
    EXPECT_EQ(friends[0]->info->szRelation, "小蘭");
    EXPECT_EQ(friends[1]->info->szRelation, "阿明");
    EXPECT_EQ(friends[2]->info->szRelation, "阿強");
    // The returned list is a copy, but its entries are the store's own objects. Clearing the list
    // leaves the store's three in place, while a change to an entry would show in both.
    EXPECT_EQ(friends[1], store.GetRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 5)->First());
    friends.Clear();
    EXPECT_EQ(store.GetRelationByType(static_cast<int32_t>(emKPLAYERRELATION_TYPE_BINDFRIEND)).Count(), 3);
    EXPECT_TRUE(store.GetRelationByType(emKPLAYERRELATION_TYPE_COUPLE).IsEmpty());

    store.Clear();
    EXPECT_EQ(store.GetRelation("小蘭"), emKPLAYERRELATION_TYPE_COUNT);
}

TEST_F(RelationStoreTest, RulesRefuseToBefriendTheBlacklistedOrEnemiesAndToBlacklistFriends) {
    const RelationRule& rules = RelationRule::Instance();
    store.AddRelation(emKPLAYERRELATION_TYPE_BLACKLIST, 0, Entry(1, "壞人"));
    store.AddRelation(emKPLAYERRELATION_TYPE_ENEMEY, 0, Entry(2, "仇家"));
    store.AddRelation(emKPLAYERRELATION_TYPE_BINDFRIEND, 0, Entry(3, "好友"));

    struct Case {
        KEPLAYERRELATION_TYPE type;
        const char* name;
        bool allowed;
    };
    // The ban does not run both ways for an enemy, who cannot be befriended but may be
    // blacklisted. A name on the blacklist is refused as a friend but not for the couple type, and
    // a name without any relation passes. CheckCreateDependence agrees in each case, whatever the
    // first check says.
    for (const Case& c :
         {Case{emKPLAYERRELATION_TYPE_BINDFRIEND, "壞人", false},
          Case{emKPLAYERRELATION_TYPE_BINDFRIEND, "仇家", false}, Case{emKPLAYERRELATION_TYPE_BINDFRIEND, "路人", true},
          Case{emKPLAYERRELATION_TYPE_BLACKLIST, "好友", false}, Case{emKPLAYERRELATION_TYPE_BLACKLIST, "仇家", true},
          Case{emKPLAYERRELATION_TYPE_COUPLE, "壞人", true}}) {
        EXPECT_EQ(rules.CheckCreateRepugnace(c.type, c.name), c.allowed) << c.name;
        EXPECT_TRUE(rules.CheckCreateDependence(c.type, c.name)) << c.name;
    }
}

}  // namespace
