/*
 * Exercises the asset library through its public calls, from text parsing, tables and byte streams
 * to queued work, heaps, trees and text encodings. The tests share a fixture whose log gathers
 * what the library writes; log.Take() hands the lines over and empties it, so a second Take sees
 * just what came after the first. A refusal is often checked twice, by the returned value and by
 * its log line, and the exact list of lines also shows which calls stayed silent. Time in the
 * queued-work test passes through RunFrames and RunSeconds.
 */
#include "assets/library/Containers.h"
#include "assets/library/EncryptControl.h"
#include "assets/library/FileTool.h"
#include "assets/library/GenericExtensionMethods.h"
#include "assets/library/Linker.h"
#include "assets/library/Stream.h"
#include "assets/library/ThreadMgr.h"
#include "assets/library/ValueWriters.h"
#include "base/Files.h"
#include "support/base/TemporaryFolder.h"
#include "support/engine/SceneTest.h"

using testing::ElementsAre;
using namespace ZebPack;
using Library = SceneTest;

namespace {

// Folds TryParse's flag and out-parameter into one optional, so an expectation covers both.
// Separators go on in the order given, outermost first: with ';' and '&', "1&2;3" is two rows. A
// plain number starts without a value here, which is why it is handed on only after success.
template <class T>
std::optional<T> Read(std::string_view text, auto... separators) {
    T value;
    return StringExtensionMethods::TryParse(text, value, separators...) ? std::optional(value) : std::nullopt;
}

// A configuration type as FileTool expects it. Deserialize gives out the table text and Serialize
// takes the parsed table in. The row height is kept in a static because both are called without an
// object; it comes to 4: names, types, and the values 5 and 6.
struct Prices {
    static inline int32_t rows = 0;

    static void Serialize(const Table& table) { rows = table.mRowHeight; }
    static std::string Deserialize() { return Table::Deserialize(List<int>{5, 6}, {"price", "Int32"}); }
};

}  // namespace

TEST_F(Library, ReadsNumbersStrictly) {
    // A lone minus gives 0, while the empty text below is refused.
    EXPECT_EQ(Read<int32_t>("-"), 0);
    EXPECT_EQ(Read<int32_t>("-2147483648"), INT32_MIN);
    for (const char* text : {"", "+5", " 5", "0x10", "2147483648"}) EXPECT_FALSE(Read<int32_t>(text)) << text;
    EXPECT_FALSE(Read<uint32_t>("-1"));
    // This is 2^64 + 1, so a reader that let its sum wrap round would report 1 instead of failing.
    EXPECT_FALSE(Read<int64_t>("18446744073709551617"));

    // 5000000000 and the twelve fraction digits of 0.123456789012 both exceed 32 bits, so neither
    // side of the point may be gathered in an int32_t.
    const std::pair<const char*, float> floats[] = {
        {".5", 0.5f}, {"5.", 5}, {"-0.25", -0.25f}, {"0.123456789012", 0.123456789012f}, {"5000000000", 5e9f}};
    for (const auto& [text, value] : floats) EXPECT_EQ(Read<float>(text), value) << text;
    for (const char* text : {"", "1e3", "1,5", "1.2.3"}) EXPECT_FALSE(Read<float>(text)) << text;
}

TEST_F(Library, ReadsAndWritesListsAndMaps) {
    using Rows = List<List<int32_t>>;
    using Map = Dictionary<int32_t, int32_t>;
    // Nothing between two semicolons is an empty row, since an empty text is a valid list of no
    // numbers.
    EXPECT_EQ(Read<Rows>("1&2;;3", ';', '&'), (Rows{{1, 2}, {}, {3}}));
    // Here the empty piece after the last semicolon would have to be a number, so the whole list
    // fails.
    EXPECT_FALSE(Read<List<int32_t>>("1;2;", ';'));
    EXPECT_EQ((*Read<Map>("1&2;3&4", ';', '&'))[3], 4);
    // Refused in turn for an empty text, for key 1 given twice, and for an entry of three parts.
    for (const char* text : {"", "1&2;1&3", "1&2&3"}) EXPECT_FALSE(Read<Map>(text, ';', '&')) << text;

    // A failed read still leaves its mark on the target: the list has the length of the text, and
    // entries from the first bad one on are 0, so the good 3 is lost as well.
    List<float> partial;
    EXPECT_FALSE(StringExtensionMethods::TryParse("1;x;3", partial, ';'));
    EXPECT_THAT(partial, ElementsAre(1, 0, 0));

    std::string text;
    // This overload goes the other way, from value to text. The empty row is dropped, so reading
    // "1&2;3" back would give two rows and not three.
    GenericExtensionMethods::TryParse(Rows{{1, 2}, {}, {3}}, text, ';', '&');
    EXPECT_EQ(text, "1&2;3");
    GameStructExtensionMethods::TryParse(List<Vector2>{{1, 2.5f}, {3, 4}}, text, ';', '&');
    EXPECT_EQ(text, "1&2.5;3&4");
}

TEST_F(Library, ATypedTableLogsBadCellsAndForgetsOldRows) {
    Table table;
    table.mFileName = "list";
    // Line ends are mixed on purpose: \n, \r\n and a lone \r each end a row, and the blank line
    // takes no number. Names are row 0 and types row 1, so the data rows are 2 and 3.
    table.Serialize("a\tsize\nstring\tInt32\r\n\r\nnil\t12a\r1&2;1&3\t1&2");
    int32_t number = 1;
    Dictionary<int32_t, int32_t> map;
    Vector2 point;
    // A nil cell fails without a log line; the three lines expected below belong to the three
    // calls that follow.
    EXPECT_FALSE(table.TryRead(2, 0, number));
    EXPECT_FALSE(table.TryRead(2, table.GetColIndex("size"), number));
    // An unknown column name becomes index -1, which is logged as out of scope rather than thrown.
    EXPECT_FALSE(table.TryRead(2, table.GetColIndex("none"), number));
    // The cell "1&2;1&3" gives key 1 twice, and the log line names that key instead of the whole
    // cell.
    EXPECT_FALSE(GenericTableExtensionMethods::TryRead(table, 3, 0, map));
    EXPECT_TRUE(GameStructTableExtensionMethods::TryRead(table, 3, 1, point));
    EXPECT_EQ(point, Vector2(1, 2));
    EXPECT_THAT(log.Take(), ElementsAre("list, rowIndex:2, colIndex:size error value:12a",
                                        "list, rowIndex:2, colIndex:-1 out scope",
                                        "list, rowIndex:3, colIndex:a error value:1 重复"));

    // Loading again replaces the rows. With names and types alone, row 2 is gone, and a bad row
    // throws where a bad column was just logged.
    table.Serialize("a\nstring\n");
    EXPECT_THROW(table.TryRead(2, 0, number), IndexError);
}

TEST_F(Library, AStreamIsLittleEndianAndMovesNothingWhenShort) {
    Stream stream(1);
    stream.PushUInt32(258);
    stream.PushInt16(-2);
    stream.PushString(std::string_view("a\0\xFF", 3));
    // 258 is 0x0102 and so starts 2, 1. The string is led by its length in bytes, 3, in 16 bits,
    // which lets it hold a zero byte.
    EXPECT_THAT(stream.Unread(), ElementsAre(2, 1, 0, 0, 0xFE, 0xFF, 3, 0, 'a', 0, 0xFF));
    EXPECT_EQ(stream.PopInt32(), 258);
    // Seven bytes are left and eight are needed, so the result is 0 with a log line and the
    // position stays. The next pop therefore still finds 0xFE 0xFF, which is 65534 when read
    // unsigned.
    EXPECT_EQ(stream.PopInt64(), 0);
    EXPECT_EQ(stream.PopUInt16(), 65534);
    // The zero byte is dropped without ending the text, and the byte that is not UTF-8 becomes a
    // replacement character.
    EXPECT_EQ(stream.PopString(), "a\uFFFD");
    EXPECT_FALSE(stream.PopStream());
    EXPECT_EQ(log.Take().size(), 2u);

    // 65536 is one more than a 16-bit length can state, so the push is refused as a whole and not
    // a byte is added.
    stream.PushArray(Bytes(65536));
    EXPECT_EQ(stream.count(), 0);
    EXPECT_EQ(log.Take().size(), 1u);
}

TEST_F(Library, TheLogFiltersByKindAndFormatsOnlyWithArguments) {
    // The state is a set of bits. The exception kind is left out, so "unheard" does not reach the
    // log.
    Debuger::SetLogState(Debuger::log | Debuger::logError);
    // Without arguments the text is written as it stands, braces included. PopError formats its
    // text and hands back its first argument, which lets a caller log and return in one statement.
    Debuger::LogError("a {0}");
    EXPECT_EQ(Debuger::PopError(7, "a {0}", 1), 7);
    Debuger::LogException("unheard");
    EXPECT_THAT(log.Take(), ElementsAre("a {0}", "a 1"));
}

TEST_F(Library, AConfigurationIsReadOnlyFromAFileThatHoldsOne) {
    const TemporaryFolder folder;
    // A missing file is an ordinary answer: false, and no line in the log.
    EXPECT_FALSE(FileTool::ReadConfig<Prices>(folder.Path(), false));
    ASSERT_TRUE(FileTool::SaveConfig<Prices>(folder.Path().string()));
    EXPECT_TRUE(FileTool::ReadConfig<Prices>(folder.Path(), false));
    EXPECT_EQ(Prices::rows, 4);

    // An empty file exists but holds no table, so this failure is logged, unlike that of a missing
    // file.
    Files::WriteText(folder.Path() / "Prices.txt", "");
    EXPECT_FALSE(FileTool::ReadConfig<Prices>(folder.Path(), false));
    EXPECT_FALSE(FileTool::ReadConfig<KV>(folder.Path(), false));
    EXPECT_THAT(log.Take(), ElementsAre(testing::StartsWith("配置表序列化失敗:"), "無法找到方法:Serialize"));
}

TEST_F(Library, CopyingAFolderReplacesOnlyThePrefix) {
    const TemporaryFolder folder;
    const std::string root = folder.Path();
    // The source path occurs a second time deeper inside itself. Replacing each occurrence would
    // turn the inner /a into /b too, and the copy would not be where the test looks.
    Files::WriteText(root + "/a" + root + "/a/x.txt", "x");
    EXPECT_TRUE(FileTool::CopyFolder(root + "/a", root + "/b", "*.txt"));
    EXPECT_EQ(FileTool::ReadText(root + "/b" + root + "/a/x.txt"), "x");
    EXPECT_EQ(FileTool::GetNormPath("\\\\a\\b//c"), "a/b/c");
}

TEST_F(Library, QueuedWorkRunsOnceAndOutlivesAFailingNeighbour) {
    ThreadMgr& threads = ThreadMgr::Instance();
    EXPECT_EQ(threads.Name(), "Singleton of ZebPack.ThreadMgr");
    std::string ran;
    const auto fail = [] { throw StateError("broken"); };
    // A throwing item stands ahead of a good one, here among the delayed work and below among the
    // immediate. A run that stopped at the first exception would lose "late" or "soon".
    threads.QueueOnMainThread(fail, 0.5f);
    threads.QueueOnMainThread([&] { ran += "late"; }, 0.5f);
    threads.QueueOnMainThread(fail);
    std::atomic<bool> queued = false;
    threads.RunAsync([&] {
        threads.QueueOnMainThread([&] { ran += "soon "; });
        queued = true;
        queued.notify_one();
    });
    // Waits until the other thread has queued its item; otherwise the frames might run before
    // there is anything to find. Both appends to ran happen in main-thread work, so the string
    // needs no lock.
    queued.wait(false);
    // The half-second items are not due yet. Running on for a second afterwards must add "late"
    // without repeating "soon".
    RunFrames();
    EXPECT_EQ(ran, "soon ");
    RunSeconds(1);
    EXPECT_EQ(ran, "soon late");
    EXPECT_EQ(log.Take().size(), 2u);
}

TEST_F(Library, AHeapGrowsFromNothingAndKeepsItsOrderAfterRemovals) {
    struct Rising final : Heap<int>::ICompare {
        // True means that a belongs nearer the top, so this order pops the smallest first.
        bool OnHeapCompare(const int& a, const int& b) const override { return a < b; }
    };
    Heap<int> heap(New<Rising>(), 0);
    for (const int value : {1, 10, 2, 11, 12, 3, 4}) heap.Push(value);
    // The values lie in the heap as pushed, with 11 at index 3 under 10. If the last item, 4,
    // fills the gap, it is smaller than its parent 10 and has to move up; sinking alone would
    // break the order.
    EXPECT_EQ(heap.Pop(3), 11);
    List<int> popped;
    while (heap.count() > 0) popped.Add(heap.Pop());
    EXPECT_THAT(popped, ElementsAre(1, 2, 3, 4, 10, 12));
}

TEST_F(Library, AChunkQueueHoldsEmptyChunksUntilTheNextPush) {
    Loop<int> loop(4);
    const auto pop = [&] {
        std::pair<int32_t, int32_t> chunk;
        loop.Pop(chunk.first, chunk.second);
        return chunk;
    };
    loop.Push({1, 2, 3});
    loop.Push({});
    EXPECT_EQ(pop(), std::pair(0, 3));
    // Nothing but an empty chunk is waiting, and the pop reports -1, -1 without using it up: after
    // the next push it comes out as start 3, length 0, ahead of the new chunk.
    EXPECT_EQ(pop(), std::pair(-1, -1));
    loop.Push({4, 5});
    // The new items take positions 3 and 4, beyond a store of four, and the store holds ten
    // afterwards.
    EXPECT_EQ(loop.datas().Count(), 10);
    EXPECT_EQ(pop(), std::pair(3, 0));
    EXPECT_EQ(pop(), std::pair(3, 2));
    EXPECT_EQ(loop.PushCount(1), 0);
}

TEST_F(Library, RangesAreCutToTheListAndNestedMapsHaveDefaults) {
    using namespace GenericExtensionMethods;
    List<int> list{1, 2, 1, 4};
    // The count of 10 is cut to the three items from index 1 on; a negative count searches
    // nothing.
    EXPECT_EQ(IndexOf(list, 1, 1, 10), 2);
    EXPECT_EQ(IndexOf(list, 1, 0, -1), -1);
    // An index past the end appends. The result is a new list: the reversal below works on the
    // four original items, without the 9.
    EXPECT_THAT(Insert(list, 9, 7), ElementsAre(1, 2, 1, 4, 9));
    EXPECT_TRUE(Reverse(list, 1, 10));
    EXPECT_THAT(list, ElementsAre(1, 4, 1, 2));

    const Dictionary<int, Dictionary<int, int>> nested{{1, {{2, 3}}}};
    EXPECT_EQ(GetValue(nested, 1, 2, -1), 3);
    EXPECT_EQ(GetValue(nested, 1, 9, -1), -1);
    EXPECT_EQ(GetValue(nested, 9, 2, -1), -1);
}

TEST_F(Library, ATreeGivesItsNewestChildFirstAndTakesItsChildrenWithIt) {
    Tree parent, a, b;
    a.SetParent(&parent);
    b.SetParent(&parent);
    EXPECT_EQ(parent.GetChild<Tree>(), &b);
    b.Destroy();
    EXPECT_EQ(parent.GetChild<Tree>(), &a);
    parent.Destroy();
    // A brother that points to itself is alone in its ring, so destroying the parent has also
    // unlinked the child.
    EXPECT_EQ(a.nextBrother(), &a);
    EXPECT_EQ(ObjectPool<Ref<Tree>>::instance().count(), 1);
}

TEST_F(Library, AParentKeepsItsChildrenForAsLongAsItLives) {
    Ref<Tree> parent = New<Tree>();
    // The new child's own reference ends with this statement, so from here on the parent alone
    // keeps it alive. The weak reference below does not count as a holder.
    New<Tree>()->SetParent(parent);
    const WeakRef<Tree> child = parent->GetChild<Tree>();
    EXPECT_TRUE(child);
    parent = nullptr;
    EXPECT_FALSE(child);
}

TEST_F(Library, AByteOrderMarkDecidesTheEncoding) {
    const TemporaryFolder folder;
    const std::string file = folder.Path() / "text";
    // No mark is written with the text, so a reader has to name the same encoding, as the next
    // read does.
    FileTool::SaveText(file, "劍a", Encoding::UTF16BigEndian);
    EXPECT_EQ(Files::Read(file), (Bytes{0x52, 0x8D, 0, 'a'}));
    EXPECT_EQ(FileTool::ReadText(file, Encoding::UTF16BigEndian), "劍a");
    // 0xFF 0xFE marks little-endian text. It decides the encoding without being named and does not
    // become part of the result.
    Files::Write(file, Bytes{0xFF, 0xFE, 0x8D, 0x52});
    EXPECT_EQ(FileTool::ReadText(file), "劍");
}

TEST_F(Library, TheScramblerUndoesItself) {
    const EncryptControl scrambler(7);
    Bytes bytes = ToBytes("wayfarer");
    scrambler.Encrypt(bytes);
    EXPECT_NE(AsText(bytes), "wayfarer");
    // Offset 4 and count 5 reach 9 in a text of 8 bytes. The call must change nothing, or the full
    // decode after it would not restore the text.
    scrambler.Decode(bytes, 4, 5);
    scrambler.Decode(bytes);
    EXPECT_EQ(AsText(bytes), "wayfarer");
    EXPECT_THAT(log.Take(), ElementsAre("傳入數據越界: offset:4, count:5"));
}
