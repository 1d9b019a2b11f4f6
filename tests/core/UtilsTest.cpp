/*
 * Tests small helpers with little in common: number scanning, item keys, unit conversion, clocks,
 * duration texts, ini text and file operations. Many cases pin down behaviour on odd input, such
 * as wrapping, truncation, fallback values and whether a failure throws or is merely logged.
 * Callers may depend on these results, so a change in one of them is a change of contract. Most
 * tests run in the scene fixture for its clock and log; the last one sets the time zone of the
 * whole process.
 */
#include "core/Utils.h"

#include "base/Files.h"
#include "core/GameUtils.h"
#include "core/IniFile.h"
#include "core/ServerTime.h"
#include "core/StringExtension.h"
#include "data/GameUtilsTexts.h"
#include "data/StringsMgr.h"
#include "items/ItemManager.h"
#include "map/GameUtilsMapPositions.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;
using UtilsTest = SceneTest;

TEST_F(UtilsTest, ScansNumbersBetweenAnySeparators) {
    const std::pair<const char*, List<int32_t>> cases[] = {
        {"", {}},
        {",,", {}},
        {"3;4;;5", {3, 4, 5}},
        {"a1b2", {1, 2}},
        {"7- -1.9 - .", {-7, -1, 0, 0}},
        {"4294967297", {1}},
    };
    // Empty entries and letters just separate. A minus counts even after its digits, so "7-" is
    // -7, fractions are cut off, and a lone sign or point gives 0. 4294967297 is 2^32 + 1 and
    // wraps to 1.
    for (const auto& [text, numbers] : cases) EXPECT_EQ(Utils::String2IntArray(text), numbers) << text;
    // A second point is passed over and its digits continue the fraction, so "-2.2.5" reads as
    // -2.25. The missing third part is 0.
    EXPECT_EQ(Utils::String2Vector3("1.5,-2.2.5"), Vector3(1.5f, -2.25f, 0));
    // Parts wrap to a byte: 300 - 256 = 44. String2Color instead scales 255 to 1 and gives a
    // missing alpha the value 1.
    EXPECT_EQ(Utils::String2Color32("300,0,0,10"), (Color32{44, 0, 0, 10}));
    EXPECT_EQ(Utils::String2Color("255,0"), (Color{1, 0, 0, 1}));
}

TEST_F(UtilsTest, RefusesRecordsThatAreCutShort) {
    EXPECT_THAT(Utils::String2CommonMaterialDatas("1,2,3,4,5;6_7_8_9_10;"),
                ElementsAre(CommonMaterialData(1, 2, 3, 4, 5), CommonMaterialData(6, 7, 8, 9, 10)));
    // Index 5 is the end of the text, where a fourth number was expected.
    EXPECT_THAT([] { Utils::String2ItemIndexs("1,2,3"); },
                testing::ThrowsMessage<ArgumentError>("Can't parse num from \"1,2,3\" at start index:5"));
    EXPECT_THROW(Utils::String2CurrencyDatas("1,100,2"), ArgumentError);
    // For the same text the single form does not throw; it logs the failure and returns
    // ItemIndex::Empty.
    EXPECT_EQ(Utils::String2ItemIndex("1,2,3"), ItemIndex::Empty);
    EXPECT_THAT(log.Take(), ElementsAre("failed to CreateNew ItemIndex,sGDPL=1,2,3"));
}

TEST_F(UtilsTest, ItemKeysMatchPatternsAndKindsHavePlaces) {
    // -1 is a wildcard in the first argument and an ordinary number in the second, so the order of
    // the arguments matters.
    EXPECT_TRUE(ItemIndex::FuzzyMatch(*ItemIndex::CreateNew("-1,2,-1,-1"), {1, 2, 3, 4}));
    EXPECT_FALSE(ItemIndex::FuzzyMatch({1, 2, 3, 4}, {-1, 2, -1, -1}));
    const auto placeOf = [](int32_t kind) { return Underlying(ItemManager::GetEquipPos(ITEM_EQUIP_DETAILTYPE{kind})); };
    // Kinds outside the known range, here -1, 0 and 20, all share place 19.
    for (const auto& [kind, place] : {std::pair{-1, 19}, {0, 19}, {1, 3}, {2, 18}, {9, 0}, {19, 17}, {20, 19}})
        EXPECT_EQ(placeOf(kind), place) << kind;
    EXPECT_EQ(ItemManager::GetPropQuality("gold1"), PropQuality::Gold1);
    // Names are matched by exact case, and an unknown one falls back to Normal.
    EXPECT_EQ(ItemManager::GetPropQuality("Gold1"), PropQuality::Normal);
    EXPECT_EQ(ItemManager::GetRoundBoxQuality("orange2"), RoundBoxQuality::Normal);
}

TEST_F(UtilsTest, SmallTextAndNumberRules) {
    int32_t bits = 0x1234;
    // Returns the low 8 bits and also shifts them out of the variable passed in, so repeated calls
    // read successive fields.
    EXPECT_EQ(Utils::GetLowBit(bits, 8), 0x34);
    EXPECT_EQ(bits, 0x12);
    // A half is not rounded away from zero, which would give -3.
    EXPECT_EQ(Utils::Round(-2.5f, 0), -2);
    EXPECT_EQ(Utils::Sha1("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_TRUE(StringExtension::FastEndsWith("abc", "bc", 10));
    EXPECT_FALSE(StringExtension::FastEndsWith("abc", "bc", 1));
    // 1 × 10000 + 200 × 100 + 3 = 30003. A middle part of 100 or more runs into the place of the
    // first, so different versions can share a number. Text without exactly three numeric parts
    // gives 99999999.
    EXPECT_EQ(GameUtils::VersionParse("1.200.3"), 30003);
    for (const char* version : {"1.2", "1.2.3.4", "1.x.3"}) EXPECT_EQ(GameUtils::VersionParse(version), 99999999);
}

TEST_F(UtilsTest, ConvertsServerUnits) {
    int32_t x = 0, y = 0;
    // One engine unit is 128 server units. 1.999 × 128 = 255.87 becomes 255, and -0.004 × 128 =
    // -0.51 becomes 0, as both are cut towards zero.
    GameUtils::EngineToServerPosition({-0.004f, 5, 1.999f}, x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(0, 255));
    EXPECT_EQ(GameUtils::ServerToEnginePosition(128u, 256u, 3.5f), Vector3(1, 3.5f, 2));
    // A map that is not known gives the origin.
    EXPECT_EQ(GameUtils::ServerToEnginePosition(/*mapId=*/999, 128, 256), Vector3(0));
    EXPECT_NEAR(ToEuler(GameUtils::ServerToEngineDirection(8)).y, 315, 1e-3);
    // The result equals 127 × 18 / 128, so 128 is held at 127. Below zero there is no such bound:
    // -200 × 18 / 128 = -28.125.
    EXPECT_EQ(GameUtils::ServerToEngineSpeed(128, true), 17.859375f);
    EXPECT_EQ(GameUtils::ServerToEngineSpeed(-200, true), -28.125f);
    EXPECT_EQ(GameUtils::ServerToEngineTime(18), 1);
}

TEST_F(UtilsTest, TheServerClockRunsOnFromItsLastSetting) {
    ServerTime::Init(1709211909);
    // The value set is 13:05:09 UTC, and 51 s later it is 13:06:00. The text shows 21:06:00
    // because the server clock is written eight hours ahead of UTC.
    clock->Advance(51);
    EXPECT_EQ(Utils::StandardFullString(ServerTime::GetCurDateTime()), "2024-02-29 21:06:00");
}

TEST_F(UtilsTest, WritesDurationsInTheirLargestUnits) {
    StringsMgr::OnLoadConfig("", AsBytes("key\tvalue\nC_STR_TIMEDESC_MONTH\tM\nC_STR_TIMEDESC_SECONDS\ts\nTime_Day\t{0}"
                                         "d{1}h{2}m\nTime_Minute\t{0}m\nTime_Seconds\t{0}s\n"));
    // Whole units with no rounding up: 59 days are one month.
    EXPECT_EQ(GameUtils::GetFixedTime(59 * kSecondsPerDay), "1M");
    EXPECT_EQ(GameUtils::GetFixedTime(59), "59s");
    EXPECT_EQ(GameUtils::GetFixedTime(0), "");
    // 90061 s is one day, one hour, one minute and one second; the last second is dropped, as are
    // the 59 s left over in 3599. A negative span falls through to the plain seconds form.
    EXPECT_EQ(GameUtils::GetChineseTime(90061), "1d1h1m");
    EXPECT_EQ(GameUtils::GetChineseTime(3599), "59m");
    EXPECT_EQ(GameUtils::GetChineseTime(-4000), "-4000s");
}

TEST_F(UtilsTest, ReadsSectionsAndKeys) {
    const IniFile file("lost=1\n[A]\r\nx = 1\r\n\r\n==y==2=3\n[\n[B]\nz=", true);
    // Spaces around a key are trimmed, and blank lines and a lone bracket add no key. Equals signs
    // before a key and directly after it are skipped, while a later one stays in the value.
    EXPECT_THAT(file.GetKeys("A"), ElementsAre("x", "y"));
    EXPECT_EQ(file.GetString("A", "y", ""), "2=3");
    // A key with nothing after its equals sign counts as missing and yields the default.
    EXPECT_EQ(file.GetString("B", "z", "none"), "none");
}

TEST_F(UtilsTest, CopiesAFolderUnderItsOwnNameAndAnswersFailuresQuietly) {
    const TemporaryFolder folder;
    const std::string root = folder.Path();
    // Neither b nor c exists yet, so WriteFile has to create the folders on the way.
    ASSERT_TRUE(Utils::WriteFile(root + "/b/c/y", AsBytes("why")));
    ASSERT_TRUE(Utils::WriteFile(root + "/b/x", {}));
    List<std::string> reports;
    // The source lands in d/b despite its trailing slash. The counts are kept per folder: b has
    // two entries, x and c, but c is a folder and does not count as copied, hence 1/2.
    Utils::Copy(root + "/b/", root + "/d", [&](int32_t copied, int32_t entries, const std::string& file) {
        reports.Add(Format("{0}/{1} {2}", copied, entries, file.substr(root.size())));
    });
    // Compared without order, as a directory listing has no fixed one.
    EXPECT_THAT(reports, testing::UnorderedElementsAre("1/2 /b/x", "1/1 /b/c/y"));
    EXPECT_EQ(Utils::ReadFile(root + "/d/b/c/y"), ToBytes("why"));

    // Here x is a file and cannot serve as a folder. The failures that follow are likewise
    // answered by a return value or by doing nothing.
    EXPECT_FALSE(Utils::WriteFile(root + "/b/x/under a file", {}));
    EXPECT_FALSE(Utils::DeleteFile(root + "/b"));
    EXPECT_NO_THROW(Utils::Copy(root + "/missing", root + "/d"));
    EXPECT_FALSE(Utils::GetDirectionFile(root + "/missing"));
    EXPECT_TRUE(Utils::GetStreamingUrl("version.json").starts_with("file://"));
}

TEST(LocalTimes, CountOnFromTheEpochWhateverTheSeason) {
    // POSIX zones count the offset westward, so -1 means one hour ahead of UTC in winter and, with
    // the summer rule, two hours ahead in summer. tzset makes the C library read the new value.
    setenv("TZ", "WINTER-1SUMMER,M3.5.0,M10.5.0/3", /*overwrite=*/true);
    tzset();
    const int64_t summerNoon = DateTime(2024, 7, 1, 12).UnixSeconds();
    // Summer noon UTC reads 13 and not 14, because the epoch's winter offset is applied all year.
    // DateTimeToUTC uses the offset of the date itself, so in summer the two do not undo each
    // other: 12:00 UTC becomes 13:00, and that converts back to 11:00 UTC.
    EXPECT_EQ(GameUtils::UnixTimeToDateTime(summerNoon).Hour(), 13);
    EXPECT_EQ(Utils::DateTimeToUTC(DateTime(2024, 7, 1, 14)), summerNoon);
    EXPECT_EQ(Utils::DateTimeToUTC(DateTime(2024, 1, 1, 13)), DateTime(2024, 1, 1, 12).UnixSeconds());
}
