#include <gtest/gtest.h>

#include "base/Text.h"
#include "chat/ChatExpressionMgr.h"

namespace {

ByteView BytesOf(const std::string& text) { return AsBytes(text); }

/// Package 2 has expressions but no row of its own, and package 3 is not offered.
void LoadCatalogue(ChatExpressionMgr& catalogue) {
    const std::string names =
        "EmoticonId\tEmoticonName\tIsOpen\tAbName\n"
        "1\tFirst\t1\ticon3\n"
        "3\tHidden\t0\ticon3\n"
        "4\tLater\t2\ticon2\n";
    const std::string expressions =
        "EmoticonId\tExpressionId\tExpressionNum\tExpressionName\tFrameCountPerSec\n"
        "package\texpression\tframes\tname\tper second\n"
        "1\t1\t4\tsmile\t\n"
        "1\t2\t\tnod\t8\n"
        "1\t2\t3\tsecond nod\t8\n"
        "2\t5\t2\tstray\t\n";
    catalogue.LoadExpressionData("expressionlist", BytesOf(expressions));
    catalogue.OnLoadConfig("expressionname", BytesOf(names));
}

TEST(ChatExpressions, ReadsBothTablesInEitherOrder) {
    ChatExpressionMgr catalogue;
    LoadCatalogue(catalogue);

    EXPECT_EQ(catalogue.GetAllEmoticonId(), (List<int32_t>{1, 4}));
    EXPECT_EQ(catalogue.GetEmoticonName(1), "First");
    EXPECT_EQ(catalogue.GetEmoticonName(9), "");

    const auto smile = catalogue.GetExpressionData(1, 1);
    ASSERT_TRUE(smile);
    EXPECT_EQ(smile->mExpName, "smile");
    EXPECT_EQ(smile->mExpNum, 4);
    EXPECT_EQ(smile->mFrameCountPerSec, 0);
    // An empty frame count is one frame, and the first of two rows with one id is the one found.
    const auto nod = catalogue.GetExpressionData(1, 2);
    ASSERT_TRUE(nod);
    EXPECT_EQ(nod->mExpName, "nod");
    EXPECT_EQ(nod->mExpNum, 1);
    EXPECT_EQ(catalogue.GetExpressionDatas(1).Count(), 3);

    // A package that only the expression list names is never offered, but its expressions still decode.
    const auto stray = catalogue.GetExpressionData(2, 5);
    ASSERT_TRUE(stray);
    EXPECT_EQ(stray->mExpName, "stray");
    EXPECT_EQ(catalogue.GetEmoticonData(2)->mEmoticonId, 0);
    EXPECT_EQ(catalogue.GetEmoticonData(2)->mAbName, "");

    EXPECT_FALSE(catalogue.GetExpressionData(1, 9));
    EXPECT_FALSE(catalogue.GetExpressionData(3, 1));
    EXPECT_FALSE(catalogue.GetExpressionData(8, 1));
    EXPECT_TRUE(catalogue.GetExpressionDatas(3).IsEmpty());
}

TEST(ChatExpressions, NamesEachFrameInItsPackagesBundle) {
    ChatExpressionMgr catalogue;
    LoadCatalogue(catalogue);
    EXPECT_EQ(ChatExpressionMgr::FrameName(catalogue.GetEmoticonData(1).Get(), 1, 2, 3), "icon3/exp_1_2_3");
    EXPECT_EQ(ChatExpressionMgr::FrameName(catalogue.GetEmoticonData(2).Get(), 2, 5, 1), "/exp_2_5_1");
}

}  // namespace
