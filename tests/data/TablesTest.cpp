/*
 * Tests the tab-separated table reader and the managers that load their data from it. TabFileEx
 * cuts bytes into rows and columns, both counted from 1 with the header as row 1. TabRow and
 * TabColumns look cells up by column name, and ReadColumns fills a struct from declared fields.
 * The cutting is checked on chosen texts and on random ones, the latter against a simple reader
 * written out here. The remaining tests cover table registration, texts and constants, factions
 * and random names, including how each loader treats bad input.
 */
#include <random>

#include "base/Text.h"
#include "data/FactionSetting.h"
#include "data/PlayerRandName.h"
#include "data/StringsMgr.h"
#include "data/TabFileEx.h"
#include "data/TableMgr.h"
#include "map/ConstDefineMgr.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;
using Tables = SceneTest;

namespace {

/// Every cell, with '|' between columns and '/' after each row.
std::string Cells(std::string_view text) {
    // "-" is the default handed to GetString, so empty cells and cells missing from a short row
    // look alike in the result.
    const TabFileEx table(AsBytes(text));
    std::string cells;
    for (int32_t row = 1; row <= table.rows(); ++row)
        for (int32_t column = 1; column <= table.columns(); ++column)
            cells += table.GetString(row, column, "-") + (column < table.columns() ? "|" : "/");
    return cells;
}

/// The same, by the reader's rules read one byte at a time.
std::string CellsByTheRules(std::string_view text) {
    const auto isEnd = [](char ch) { return ch == '\t' || ch == '\r' || ch == '\n'; };
    const auto isLineEnd = [](char ch) { return ch == '\r' || ch == '\n'; };
    // The header alone sets the width: the tabs before the first line end, plus one. With no line
    // end, find_first_of gives npos and substr takes the whole text.
    const size_t width = 1 + std::ranges::count(text.substr(0, text.find_first_of("\r\n")), '\t');
    size_t height = 0;
    // Counts line ends, with \r\n as one. A last line without an end is therefore no row, while
    // \n\r makes an empty row between two lines.
    for (size_t at = 0; at < text.size(); ++at)
        height += isLineEnd(text[at]) && !(text[at] == '\n' && at > 0 && text[at - 1] == '\r');
    std::vector<std::vector<std::string>> cells(height, std::vector<std::string>(width, "-"));
    size_t p = 0;
    for (size_t row = 0; row < height; ++row) {
        for (size_t column = 0; column < width; ++column) {
            size_t q = p;
            while (q < text.size() && !isEnd(text[q])) ++q;
            // An empty cell keeps its "-".
            if (q > p) cells[row][column] = text.substr(p, q - p);
            p = q;
            // Stops in front of the line end, so a short row leaves its remaining cells at "-" and
            // the line end is dealt with once, after the loop.
            if (q == text.size() || isLineEnd(text[q])) break;
            ++p;
        }
        if (p >= text.size()) break;
        // When a row has more cells than the header, p stands on the surplus cell and not on a
        // line end, so nothing is skipped and the next row starts there. In "x y / a b c / d e"
        // the third row is "c", and "d e" is not read since the three rows are used up.
        if (isLineEnd(text[p])) p += text[p] == '\r' && p + 1 < text.size() && text[p + 1] == '\n' ? 2 : 1;
    }
    std::string all;
    for (const std::vector<std::string>& row : cells) all += Text::Join(row, "|") + "/";
    return all;
}

struct Sample {
    std::string name;
    float weight = 0;
};

// These arrays are template arguments of FoundColumnsOf below, so they must be constants with
// static storage. One array holds fields of one member type.
constexpr TabField<Sample, std::string> kSampleTexts[] = {{"Name", &Sample::name}};
constexpr TabField<Sample, float> kSampleReals[] = {{"Weight", &Sample::weight}};

// The initialisers run after the base has been constructed with the table, so each name is looked
// up once, when the object is made.
struct SampleColumns : TabColumns {
    using TabColumns::TabColumns;

    TabColumn id = Find("Id"), missing = Find("Missing");
    // Three names counted from 2: Level2, Level3 and Level4. Without a first number, as for the
    // slots, counting starts at 1.
    std::array<TabColumn, 3> levels = Numbered<3>("Level{0}", 2);
    std::array<TabColumn, 2> slots = Numbered<2>("Slot{0}");
    FoundColumnsOf<kSampleTexts> texts = Find(kSampleTexts);
    FoundColumnsOf<kSampleReals> reals = Find(kSampleReals);
};

}  // namespace

TEST_F(Tables, AreCutIntoRowsByTheirLineEnds) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"id\tname\r\n1\tsword\r\n", "id|name/1|sword/"},
        {"id\tname\r\n1\tsword", "id|name/"},
        {"a\n\rb\n", "a/-/b/"},
        {"a\tb\n1\n", "a|b/1|-/"},
        {"x\ty\na\tb\tc\nd\te\n", "x|y/a|b/c|-/"},
        {"\xEF\xBB\xBFid\n", "\xEF\xBB\xBFid/"},
    };
    // Among these, a last line with no line end is lost, and a UTF-8 byte order mark stays part of
    // the first cell, so the header "id" would not be found by name.
    for (const auto& [text, cells] : cases) EXPECT_EQ(Cells(text), cells);

    // Texts of every length around the reader's blocks of bytes, with short and long lines, cut anywhere.
    std::mt19937 random(1);
    constexpr std::string_view kBytes = "ab\t\t\t\r\n\n";
    // The seed is fixed, so a failing trial comes back on the next run.
    for (int32_t trial = 0; trial < 3000; ++trial) {
        std::string text(random() % 160, ' ');
        // Two bytes in three are a plain x. The others come from a list where tabs and line feeds
        // repeat, so empty cells and short lines are frequent.
        for (char& byte : text) byte = random() % 3 == 0 ? kBytes[random() % kBytes.size()] : 'x';
        // ASSERT stops at the first difference, and PrintToString makes tabs and line ends visible
        // in the message.
        ASSERT_EQ(Cells(text), CellsByTheRules(text)) << testing::PrintToString(text);
    }
}

TEST_F(Tables, GiveDefaultsForWhatIsMissingAndThrowForWhatIsMalformed) {
    const TabFileEx table(AsBytes("id\tbig\tid\tblank\n1\t5000000000\t +3 \t  \n"));
    // Of two columns with one name, the last is found. Names are case-sensitive, and -1 means
    // there is none.
    EXPECT_EQ(table.FindColumn("id"), 3);
    EXPECT_EQ(table.FindColumn("Id"), -1);
    EXPECT_EQ(TabFileEx(ByteView()).FindColumn(""), 1);
    // Spaces and a plus sign around a number are accepted: " +3 " is 3.
    EXPECT_EQ(table.GetInteger(2, "id"), 3);
    EXPECT_EQ(table.GetLongValue(2, "big"), 5'000'000'000);
    // An unknown column, a row past the end and row 0 each give the default, so the sum is 3 × 7 =
    // 21.
    EXPECT_EQ(table.GetInteger(2, "none", 7) + table.GetInteger(3, 1, 7) + table.GetInteger(0, 1, 7), 21);
    // A cell of spaces is not empty, so it is parsed and refused instead of giving the default.
    // The message names row 2 and column 4.
    EXPECT_THAT([&] { table.GetInteger(2, "blank"); },
                testing::ThrowsMessage<FormatError>("Cannot parse the value to Int32!2 nCol4"));
    // A negative row throws, although row 0 quietly gives the default.
    EXPECT_THROW(table.GetString(-1, 1), IndexError);
}

TEST_F(Tables, FindColumnsByTheirWholeNameInAnyOrder) {
    const TabFileEx table(AsBytes("a\tid\tColumn12\tid\tColumn13\tb\n1\t2\t3\t4\t5\t6\n"));
    const TabRow row(table, 2);
    // In the header's order, the next column is an earlier "id" that its name does not find.
    EXPECT_EQ(row.Int("a") * 100 + row.Int("id"), 104);
    EXPECT_EQ(row.Int("Column12") * 10 + row.Int("Column13"), 35);
    EXPECT_EQ(row.Int("b") * 10 + row.Int("a"), 61);
    // Near misses: one other number, a prefix, an extension, another case, an empty name and a
    // trailing space.
    for (const std::string_view missing : {"Column14", "Column1", "Column123", "ID", "", "b "})
        EXPECT_EQ(row.Int(missing, -1), -1) << missing;

    // A loader's own order is learned from row to row, and a change of it still finds each column.
    const TabFileEx rows(AsBytes("a\tid\tb\tid\n1\t2\t3\t4\n5\t6\t7\t8\n"));
    // Row 2 reads b = 3, the last id = 4 and a = 1, hence 341. The next line asks in the same
    // order for row 3 and gets 785.
    EXPECT_EQ(TabRow(rows, 2).Int("b") * 100 + TabRow(rows, 2).Int("id") * 10 + TabRow(rows, 2).Int("a"), 341);
    EXPECT_EQ(TabRow(rows, 3).Int("b") * 100 + TabRow(rows, 3).Int("id") * 10 + TabRow(rows, 3).Int("a"), 785);
    // Skips id, which breaks the order used so far. The line after it starts at id and then asks
    // for a name that does not exist, giving 8 × 10 + 9 = 89.
    EXPECT_EQ(TabRow(rows, 3).Int("b") * 10 + TabRow(rows, 3).Int("a"), 75);
    EXPECT_EQ(TabRow(rows, 3).Int("id") * 10 + TabRow(rows, 3).Int("missing", 9), 89);
}

TEST_F(Tables, FindASetOfColumnsByTheNamesItDeclares) {
    const TabFileEx table(
        AsBytes("Level4\tSlot2\tName\tLevel2\tId\tSlot1\tLevel3\tWeight\tLevel1\n"
                "40\t12\tsword\t20\t7\t11\t30\t1.5\t10\n"));
    const SampleColumns columns(table);
    const TabRow row(table, 2);
    EXPECT_EQ(row.Int(columns.id), 7);
    // A column that was not found still makes a usable TabColumn, and reading through it gives the
    // default.
    EXPECT_EQ(row.Int(columns.missing, -1), -1);
    EXPECT_EQ(row.Text(columns.missing), "");
    // Numbered from the number given, in that order, whatever the header's.
    EXPECT_THAT((std::array{row.Int(columns.levels[0]), row.Int(columns.levels[1]), row.Int(columns.levels[2])}),
                ElementsAre(20, 30, 40));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_THAT((std::array{row.Int(columns.slots[0]), row.Int(columns.slots[1])}), ElementsAre(11, 12));

    Sample sample;
    // One call for each array of fields, as the texts and the reals have different member types.
    // Both fill the same sample.
    ReadColumns(row, sample, columns.texts);
    ReadColumns(row, sample, columns.reals);
    EXPECT_EQ(sample.name, "sword");
    EXPECT_EQ(sample.weight, 1.5f);
}

TEST_F(Tables, ReadIntegersOfEveryForm) {
    const std::pair<const char*, int32_t> numbers[] = {
        {"0", 0},    {"007", 7}, {"123456789", 123'456'789}, {"2147483647", 2'147'483'647}, {"-2147483648", INT32_MIN},
        {"+12", 12}, {" 5 ", 5},
    };
    // Leading zeros, a plus sign, surrounding spaces and both ends of the int32 range are
    // accepted.
    for (const auto& [text, value] : numbers)
        EXPECT_EQ(TabFileEx::FromText(std::string("n\n") + text + "\n")->GetInteger(2, "n"), value) << text;
    // One above the largest int32 is refused and does not wrap. So are a fraction, trailing
    // letters and a sign without digits.
    for (const char* text : {"2147483648", "0000000001x", "1.5", "12a", "-"})
        EXPECT_THAT([&] { TabFileEx::FromText(std::string("n\n") + text + "\n")->GetInteger(2, "n"); },
                    testing::ThrowsMessage<FormatError>("Cannot parse the value to Int32!2 nCol1"))
            << text;
}

TEST_F(Tables, KeepTheirPlaceUnlessTheyChangePass) {
    TableMgr& tables = *SceneObject::Create("TableMgr")->AddComponent<TableMgr>();
    // These totals change whenever a table is registered or removed, and the index below changes
    // with the order.
    EXPECT_EQ(tables.ForegroundTables().Count(), 49);
    EXPECT_EQ(tables.BackgroundTables().Count(), 216);
    EXPECT_EQ(tables.BackgroundTables()[146], "AptitudeDefine");

    // The flag chooses the pass, with false for the foreground. "systemopen" is still at the front
    // after being added again, while "systemtab" goes to the end of the background list.
    tables.AddHandler("systemopen", {}, false);
    tables.AddHandler("systemtab", {}, true);
    tables.RemoveHandler("stringtable");
    EXPECT_EQ(tables.ForegroundTables()[0], "systemopen");
    EXPECT_EQ(tables.ForegroundTables()[1], "constDefine_c");
    EXPECT_EQ(tables.BackgroundTables().Last(), "systemtab");
}

TEST_F(Tables, HoldTextsAndConstants) {
    // For a repeated key the later row wins. The backslash and n in the cell are two characters,
    // which loading turns into a line break.
    StringsMgr::OnLoadConfig("", AsBytes("key\tvalue\nk\told\nk\tLine1\\nLine2\n"));
    EXPECT_EQ(StringsMgr::GetString("k"), "Line1\nLine2");
    EXPECT_FALSE(StringsMgr::GetString("K"));

    ConstDefineMgr constants;
    // The blank line is skipped, the quotes around 8 are removed, and the last line counts
    // although it has no line end, unlike in TabFileEx. The row "other" has no value, but its name
    // matches no constant, so that does no harm.
    constants.OnLoadConfig(
        "", AsBytes("h\n\n1\tother\n2\tEquipAutoDecomposeVip\t\"8\"\r\n3\tMarryAwardPreview\t1,2,3,4,5"));
    EXPECT_EQ(constants.EquipAutoDecomposeVip, 8);
    EXPECT_THAT(constants.MarryAwardPreview, ElementsAre(CommonMaterialData(1, 2, 3, 4, 5)));
    // A known constant without its value column does throw.
    EXPECT_THROW(constants.OnLoadConfig("", AsBytes("h\n1\tAutoDistance")), IndexError);

    // The strict form of a list of items skips empty entries, and refuses a short or malformed one.
    EXPECT_THAT(ConstDefineMgr::PraseCommonMaterialData("1,2,3,4,5;;6,7,8,9,10;"),
                ElementsAre(CommonMaterialData(1, 2, 3, 4, 5), CommonMaterialData(6, 7, 8, 9, 10)));
    // Too few numbers throw IndexError, and a part that is not a number throws FormatError.
    EXPECT_THROW(ConstDefineMgr::PraseCommonMaterialData("1,2,3,4"), IndexError);
    EXPECT_THROW(ConstDefineMgr::PraseCommonMaterialData("1,2,x,4,5"), FormatError);
}

TEST_F(Tables, DescribeFactionsAndTheirRoutes) {
    FactionSetting factions;
    factions.LoadFactionData("", AsBytes(R"(<all>
        <f id="0"><r id="0"><s id="9"/></r></f>
        <f id="13"/>
        <f id="5" name="Five"><r id="1" desc="First"/><r id="4"/><r id="3"><s id="0"/><s id="7" weight="2"/></r></f>
    </all>)"));
    // Faction 13, route 4 and skill 0 are each logged and left out, and loading goes on with the
    // rest.
    EXPECT_THAT(log.Take(), ElementsAre("id > KD_MAX_FACTION", "rid > KD_FACTION_MAX_ROUTE", "Invalid skill"));
    EXPECT_EQ(factions.GetRouteCount(5), 3);
    // Faction 7 does not appear in the text; it answers with the skill of faction 0, route 0.
    EXPECT_THAT(factions.GetRouteSkill(7, 0), ElementsAre(9));
    EXPECT_TRUE(factions.GetRouteSkill(5, 2).IsEmpty());
    EXPECT_TRUE(factions.IsHaveSkill(5, 7));
    EXPECT_EQ((*factions.GetRouteSkillWeight(5, 3))[7], 2);
    EXPECT_FALSE(factions.GetRouteSkillBooK(5, 0));
    // The faction's description is taken from the desc of its route 1.
    EXPECT_EQ(factions.GetFactionDesc(5), "First");
    // A negative id is not logged and skipped like one that is too large; it throws.
    EXPECT_THROW(factions.LoadFactionData("", AsBytes("<all><f id='-1'/></all>")), IndexError);
}

TEST_F(Tables, DrawNamesByTheWeightOfTheirType) {
    PlayerRandName names;
    // Type 0 has weight 99 but takes no part in the draw, so type 1 comes up with a chance of 3 /
    // (3 + 1).
    names.OnLoadConfig("randname", AsBytes("Type\tRight\n0\t99\n1\t3\n2\t1\n"));
    names.OnLoadConfig("firstname_1", AsBytes("Name\n林\n"));
    names.OnLoadConfig("lastname_1", AsBytes("Name\n風\n"));
    Dictionary<std::string, int> drawn;
    for (int draw = 0; draw < 1000; ++draw) ++drawn.GetOrAdd(names.GetName(0));
    // 750 of 1000 are expected with a standard deviation of about 14, so a margin of 50 is rarely
    // exceeded by chance.
    EXPECT_NEAR(drawn["林風"], 750, 50);
    // Type 2 has no name tables loaded, so its draws give no name, and the two kinds of result
    // account for all 1000.
    EXPECT_EQ(drawn["林風"] + drawn[""], 1000);
}
