/*
 * Checks the value helpers under the engine: number conversion, text, symbols, rotations, dates,
 * digests, files and JSON. Cases sit mostly at the edges, where plain C++ would overflow, block or
 * cut a character in two. File tests work in temporary folders, and named pipes stand in for files
 * whose reading might not return.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "base/DateTime.h"
#include "base/Digest.h"
#include "base/Files.h"
#include "base/Json.h"
#include "base/Math.h"
#include "base/Numbers.h"
#include "base/Symbol.h"
#include "base/Text.h"
#include "support/base/TemporaryFolder.h"

using testing::ElementsAre;

TEST(Numbers, NarrowWithoutUndefinedResults) {
    // Fractions are cut toward zero, values beyond the range stop at its end, and NaN becomes 0. A
    // bare cast would be undefined for the last two.
    EXPECT_EQ(ToInt(-1.9f), -1);
    EXPECT_EQ(ToInt(3e9f), INT32_MAX);
    EXPECT_EQ(ToInt<uint32_t>(-5.0), 0u);
    EXPECT_EQ(ToInt(NAN), 0);
    // Halves go to the even neighbour, so 2.5 gives 2.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_THROW(CheckedCast<uint8_t>(256), CastError);
    EXPECT_THROW(Divide(1, 0), ArgumentError);
    // The true quotient, 2147483648, does not fit; the result wraps to the dividend.
    EXPECT_EQ(Divide(INT32_MIN, -1), INT32_MIN);
}

TEST(Numbers, ParseWholeTextsOnly) {
    // Blanks around the number and a single plus are accepted; blanks inside it are not.
    EXPECT_EQ(TryParse<int32_t>(" +12\t"), 12);
    EXPECT_EQ(TryParse<float>("-1.5e1"), -15.0f);
    for (const char* text : {"", " ", "+-1", "1 2", "1.0", "2147483648", "0x1"})
        EXPECT_FALSE(TryParse<int32_t>(text)) << text;
}

TEST(Text, CountsAndCutsByCharacters) {
    EXPECT_EQ(Text::Length("a旅人"), 3);
    EXPECT_EQ(Text::Substring("a旅人b", 1, 2), "旅人");
    // The last character is cut after two of its three bytes, and each stray byte counts as one
    // replacement. Asking for more than there is returns what there is.
    EXPECT_EQ(Text::Left("旅\xE4\xBA", 9), "旅\uFFFD\uFFFD");
    // Index 1 is the end of a one-character text, so there is no character to take.
    EXPECT_THROW(Text::Substring("旅", 1, 1), IndexError);
    EXPECT_THAT(Text::Split(",a,", ','), ElementsAre("", "a", ""));
    EXPECT_EQ(Text::UrlEncode("a&b=旅"), "a%26b%3D%E6%97%85");
}

TEST(Text, AnExcerptQuotesWholeCharactersOfTheStartAndSaysHowLargeTheWholeWas) {
    const struct {
        std::string text;
        size_t bytes;
        std::string excerpt;
    } cases[] = {
        {"short", 200, "short"},
        {"bad\xFF", 200, "bad\uFFFD"},
        {"abcdef", 4, "abcd… (6 bytes)"},
        {"ab旅人", 4, "ab… (8 bytes)"},  // the cut falls inside 旅
        {std::string(1 << 20, '['), 3, "[[[… (1048576 bytes)"},
    };
    // The size names the failing case without printing a megabyte of brackets.
    for (const auto& [text, bytes, excerpt] : cases) EXPECT_EQ(Text::Excerpt(text, bytes), excerpt) << text.size();
}

TEST(Symbol, IsTheSameFromALiteralAndFromText) {
    const Symbol made = std::string("Key_") + "Logout";
    EXPECT_TRUE(made == Symbol("Key_Logout"));
    EXPECT_FALSE(made == Symbol("key_logout"));
}

TEST(Math, APositiveYawTurnsRightAndAnglesComeBack) {
    EXPECT_LT(glm::distance(FromEuler({0, 90, 0}) * kForward, kRight), 1e-5f);
    // Right and down at 45 degrees: a positive pitch looks down.
    EXPECT_LT(Angle(LookRotation({1, -1, 0}), FromEuler({45, 90, 0})), 1e-3f);
    // A pitch of 300 is the same as -60 and returns as 300. At a pitch of 90, yaw and roll turn
    // about one axis, so the way back has to settle on a roll of 0.
    for (const Vector3& angles : {Vector3(10, 200, 350), Vector3(300, 0, 45), Vector3(90, 30, 0)})
        EXPECT_LT(glm::distance(ToEuler(FromEuler(angles)), angles), 1e-2f);
}

TEST(DateTime, KnowsTheCalendarOnBothSidesOfTheEpoch) {
    EXPECT_EQ(DateTime(2024, 2, 29, 13, 5, 9).UnixSeconds(), 1709211909);
    // Thursday is 4, counting from Sunday as 0.
    EXPECT_EQ(DateTime(2024, 2, 29).DayOfWeek(), 4);
    // One millisecond before the epoch belongs to the previous day; division that rounds toward
    // zero would land in 1970.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1).ToString("yyyy/M/d HH:mm:ss.fff"), "1969/12/31 23:59:59.999");
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentError);
}

TEST(Digest, MatchesPublishedValues) {
    EXPECT_EQ(Digest::Md5Hex({}), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Digest::Hex(Digest::HmacSha1(AsBytes("Jefe"), AsBytes("what do ya want for nothing?"))),
              "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79");
    EXPECT_EQ(Digest::Base64(AsBytes("foob")), "Zm9vYg==");
    EXPECT_EQ(Digest::FromBase64("Zm9vYg=="), ToBytes("foob"));
}

TEST(Digest, OfAFileIsThatOfItsBytesWhicheverPieceTheyEndIn) {
    const TemporaryFolder folder;
    const std::filesystem::path file = folder.Path() / "file";
    constexpr size_t kPiece = 1 << 20;
    // The sizes lie on and around the edges of a 1 MiB piece, where a reader in pieces could drop
    // or repeat bytes.
    for (const size_t size : {size_t{0}, size_t{1}, kPiece - 1, kPiece, kPiece + 1, 3 * kPiece + 5}) {
        Bytes bytes(size);
        // The second term keeps the pieces from being alike. At 1048576 the first term is 0 modulo
        // 256 and the second is 4177, so the second piece begins with 81 and not 0, and swapped
        // pieces would show.
        for (size_t at = 0; at < size; ++at) bytes[at] = static_cast<uint8_t>(at * 7 + at / 251);
        Files::Write(file, bytes);
        const std::optional<Digest::FileDigest> digest = Digest::Md5OfFile(file);
        ASSERT_TRUE(digest) << size;
        EXPECT_EQ(digest->digest, Digest::Md5(bytes)) << size;
        EXPECT_EQ(digest->length, size);
    }
    // A gap reads as zeros.
    Files::Write(file, {});
    // Extends the empty file to 64 MiB without writing data.
    ASSERT_EQ(truncate(file.c_str(), 64 << 20), 0);
    EXPECT_EQ(Digest::Hex(Digest::Md5OfFile(file)->digest), "7f614da9329cd3aebf59b91aadc30bf0");
    const std::filesystem::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // No digest is given for what is not a regular file. Opening a pipe without a writer in the
    // ordinary way would hang the test.
    for (const std::filesystem::path& unread : {pipe, folder.Path(), folder.Path() / "absent"})
        EXPECT_FALSE(Digest::Md5OfFile(unread)) << unread;
}

TEST(Files, ConfinePathsFromOutside) {
    // "..b" merely begins with dots and is an ordinary name.
    EXPECT_EQ(ConfinedPath("/data", "a/..b/c.txt"), "/data/a/..b/c.txt");
    using namespace std::string_view_literals;
    // The sv suffix keeps the zero byte of the last path. A backslash counts as a separator here,
    // so a\..\x is refused too.
    for (const auto path :
         {""sv, "."sv, ".."sv, "../x"sv, "a/../../x"sv, "/etc/passwd"sv, "a\\..\\x"sv, "a/"sv, "a\0b"sv})
        EXPECT_THROW(ConfinedPath("/data", path), FileError) << path;
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const TemporaryFolder folder;
    Files::WriteText(folder.Path() / "a/b.txt", "kept");
    EXPECT_THROW(Files::WriteText(folder.Path() / "a", "over a folder"), FileError);
    EXPECT_EQ(Files::ReadText(folder.Path() / "a/b.txt"), "kept");
    // One entry, the folder "a", shows that no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

TEST(Files, ReadOnlyRegularFilesAndNeverWaitForAPipe) {
    const TemporaryFolder folder;
    const std::filesystem::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(Files::TryRead(pipe), std::nullopt);
    EXPECT_EQ(Files::TryRead(folder.Path()), std::nullopt);
    // A device that never ends, so reading it to the end would not finish.
    EXPECT_EQ(Files::TryRead("/dev/zero"), std::nullopt);
    EXPECT_TRUE(Files::IsPresent(pipe));
    // Setting aside renames the pipe without opening it.
    EXPECT_EQ(Files::SetAside(pipe), folder.Path() / "pipe.damaged");
    EXPECT_FALSE(Files::IsPresent(pipe));
}

TEST(Json, RefusesDeepAndMalformedTextWithoutQuotingIt) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The outermost array holds one element, the next array, at exactly the depth allowed.
    EXPECT_EQ(ReadJson(nested(kDeepestJson)).size(), 1u);
    EXPECT_EQ(ReadJson("{\"b\": 1, /* note */ \"a\": 2}", {.allowsComments = true}).size(), 2u);
    EXPECT_EQ(ReadOrderedJson("{\"b\": 1, \"a\": 2}").begin().key(), "b");
    // In turn: one level too deep, far too deep, text after the end, text cut short, a comment
    // without leave, and a number beyond double.
    for (const std::string& text :
         {nested(kDeepestJson + 1), nested(1'000'000), std::string("{\"a\": 1}{"), std::string("{\"secret\": tru"),
          std::string("{\"b\": 1, /* note */ \"a\": 2}"), std::string("[1e99999]")}) {
        EXPECT_EQ(TryReadJson(text), std::nullopt) << text.substr(0, 20);
        try {
            ReadJson(text);
            ADD_FAILURE() << text.substr(0, 20);
        } catch (const FormatError& error) {
            // Messages may reach a log, so neither the key nor the digits of the input may appear
            // in them.
            EXPECT_THAT(error.what(),
                        testing::Not(testing::AnyOf(testing::HasSubstr("secret"), testing::HasSubstr("99"))));
        }
    }
}

TEST(Json, KeepsTheOrderOfAMillionKeysAndTheLastValueOfAKeyGivenTwice) {
    // Were each key sought from the first, this would take hours.
    constexpr size_t kKeys = 1'000'000;
    // "b" comes twice around "a": it must keep its first place but take the last value, 3. With
    // "a" and "b", the document has kKeys + 2 entries.
    std::string text = R"({"b": 1, "a": 2, "b": 3)";
    for (size_t key = 0; key < kKeys; ++key) text += ", \"" + std::to_string(key) + "\": 0";
    const nlohmann::ordered_json document = ReadOrderedJson(text + "}");
    ASSERT_EQ(document.size(), kKeys + 2);
    EXPECT_EQ(document.begin().key(), "b");
    EXPECT_EQ(document["b"], 3);
    EXPECT_EQ(std::next(document.begin()).key(), "a");
    EXPECT_EQ(std::prev(document.end()).key(), std::to_string(kKeys - 1));
    EXPECT_EQ(ReadJson(R"({"b": 1, "b": 3})")["b"], 3);
}
