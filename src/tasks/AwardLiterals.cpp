// Most award texts are a list of tables of plain numbers and texts. Those are read here, as the interpreter would
// read them, and only the others are handed to it.

#include "tasks/AwardLiterals.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <utility>

#include "base/Numbers.h"

namespace {

constexpr std::string_view kConditionStart = "return ";
constexpr std::string_view kConditionEnd = "()";
constexpr std::string_view kConditionFields[] = {"szCondition1", "szCondition2", "szCondition3"};
constexpr std::string_view kKeywords[] = {"and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
                                          "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
                                          "repeat",   "return", "then", "true", "until",  "while"};
/// Every keyword is two to eight lowercase letters.
constexpr size_t kShortestKeyword = 2;
constexpr size_t kLongestKeyword = 8;
/// The letters that begin a keyword, a bit each from 'a'; the names of award fields begin with others.
constexpr uint32_t kKeywordStarts = [] {
    uint32_t starts = 0;
    for (const std::string_view keyword : kKeywords) starts |= 1u << (keyword[0] - 'a');
    return starts;
}();
/// Below this many digits, a whole number is exact in a double, as the interpreter reads it.
constexpr size_t kExactDigits = 16;
constexpr int32_t kDecimal = 10;

// The interpreter's own classes of characters, in ASCII whatever the locale, looked up by byte.
enum LetterClass : uint8_t { kSpace = 1, kDigit = 2, kNameStart = 4 };
constexpr std::array<uint8_t, 256> kLetterClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (int letter = '\t'; letter <= '\r'; ++letter) classes[letter] = kSpace;
    classes[' '] = kSpace;
    for (int letter = '0'; letter <= '9'; ++letter) classes[letter] = kDigit;
    for (int letter = 'a'; letter <= 'z'; ++letter) classes[letter] = classes[letter - 'a' + 'A'] = kNameStart;
    classes['_'] = kNameStart;
    return classes;
}();

bool IsOf(char letter, uint8_t classes) { return (kLetterClasses[static_cast<unsigned char>(letter)] & classes) != 0; }
bool IsDigit(char letter) { return IsOf(letter, kDigit); }
bool IsNameStart(char letter) { return IsOf(letter, kNameStart); }
bool IsNamePart(char letter) { return IsOf(letter, kNameStart | kDigit); }
bool IsSpace(char letter) { return IsOf(letter, kSpace); }

bool IsKeyword(std::string_view name) {
    if (name.size() < kShortestKeyword || name.size() > kLongestKeyword || name[0] < 'a' || name[0] > 'z' ||
        (kKeywordStarts >> (name[0] - 'a') & 1) == 0)
        return false;
    for (const std::string_view keyword : kKeywords)
        if (keyword[0] == name[0] && keyword == name) return true;
    return false;
}

/// "return NAME()", written over what the text held.
void WriteCondition(std::string_view name, std::string& condition) {
    condition.resize(kConditionStart.size() + name.size() + kConditionEnd.size());
    char* at = std::ranges::copy(kConditionStart, condition.data()).out;
    at = std::ranges::copy(name, at).out;
    std::ranges::copy(kConditionEnd, at);
}

/// The last value that an award table gives a field; a table of numbers is kept as its numbers, which stand in the
/// reader's list of numbers.
struct Field {
    enum class Kind { Absent, Number, Text, Numbers, Other } kind = Kind::Absent;
    double number = 0;
    std::string_view text;
    size_t firstNumber = 0;
    size_t numbers = 0;
};

/// Gives up, by answering false, at anything that is no plain literal: names as values, calls, operators, escapes,
/// comments, keys in brackets, nil.
class Reader {
public:
    /// One list of numbers serves every text that the thread reads.
    explicit Reader(std::string_view text) : mText(text), mNumbers(tNumbers) { mNumbers.clear(); }

    /// Writes the awards over those that `awards` held.
    bool ReadAll(List<TaskAward>& awards) {
        if (!Take('{')) return false;
        int32_t count = 0;
        while (!Take('}')) {
            if (count == awards.Count()) awards.Add(TaskAward());
            if (!ReadAward(awards[count++]) || !Separated()) return false;
        }
        SkipSpace();
        if (mAt != mText.size()) return false;
        if (count < awards.Count()) awards.Resize(count);
        return true;
    }

private:
    void SkipSpace() {
        size_t at = mAt;
        while (at < mText.size() && IsSpace(mText[at])) ++at;
        mAt = at;
    }

    bool Take(char letter) {
        SkipSpace();
        if (mAt >= mText.size() || mText[mAt] != letter) return false;
        ++mAt;
        return true;
    }

    /// After an entry: a separator, or the end of the table, which is left to be taken.
    bool Separated() {
        if (Take(',') || Take(';')) return true;
        SkipSpace();
        return mAt < mText.size() && mText[mAt] == '}';
    }

    std::optional<std::string_view> ReadName() {
        SkipSpace();
        if (mAt >= mText.size() || !IsNameStart(mText[mAt])) return std::nullopt;
        const size_t start = mAt;
        size_t end = start;
        while (end < mText.size() && IsNamePart(mText[end])) ++end;
        mAt = end;
        const std::string_view name = mText.substr(start, end - start);
        if (IsKeyword(name) || !Take('=')) return std::nullopt;
        return name;
    }

    bool ReadAward(TaskAward& award) {
        if (!Take('{')) return false;
        Field type;
        Field conditions[std::size(kConditionFields)];
        Field count;
        Field values;
        while (!Take('}')) {
            SkipSpace();
            Field value;
            if (mAt < mText.size() && IsNameStart(mText[mAt])) {
                const std::optional<std::string_view> name = ReadName();
                if (!name || !ReadValue(value)) return false;
                for (size_t index = 0; index < std::size(kConditionFields); ++index)
                    if (*name == kConditionFields[index]) conditions[index] = value;
                if (*name == "szType") type = value;
                if (*name == "szAddParam1") count = value;
                if (*name == "varValue") values = value;
            } else if (!ReadValue(value)) {
                return false;
            }
            if (!Separated()) return false;
        }
        return WriteAward(type, conditions, count, values, award);
    }

    bool WriteAward(const Field& type, const Field (&conditions)[3], const Field& count, const Field& values,
                    TaskAward& award) const {
        const auto isTextOrAbsent = [](const Field& field) {
            return field.kind == Field::Kind::Absent || field.kind == Field::Kind::Text;
        };
        if (!std::ranges::all_of(conditions, isTextOrAbsent) ||
            (count.kind != Field::Kind::Absent && count.kind != Field::Kind::Number) ||
            (values.kind == Field::Kind::Text || values.kind == Field::Kind::Other))
            return false;
        if (type.kind == Field::Kind::Text)
            award.type.assign(type.text);
        else
            award.type.clear();
        if (award.conditions.Count() != std::ssize(kConditionFields))
            award.conditions.Resize(std::size(kConditionFields));
        const std::span<std::string> written = award.conditions.Span();
        for (size_t index = 0; index < std::size(kConditionFields); ++index)
            WriteCondition(conditions[index].text, written[index]);
        award.itemCnt = ToInt(count.number);
        const size_t numbers = values.kind == Field::Kind::Numbers ? values.numbers : 1;
        if (std::cmp_not_equal(award.values.Count(), numbers)) award.values.Resize(static_cast<int64_t>(numbers));
        const std::span<int32_t> amounts = award.values.Span();
        switch (values.kind) {
            case Field::Kind::Number: amounts[0] = ToInt(values.number); break;
            case Field::Kind::Numbers:
                for (size_t index = 0; index < numbers; ++index)
                    amounts[index] = ToInt(mNumbers[values.firstNumber + index]);
                break;
            default: amounts[0] = 0; break;
        }
        return true;
    }

    bool ReadValue(Field& value) {
        SkipSpace();
        if (mAt >= mText.size()) return false;
        const char first = mText[mAt];
        if (first == '{') return ReadTable(value);
        if (first == '"' || first == '\'') return ReadText(first, value);
        return ReadNumber(value);
    }

    /// A table that holds only numbers in its list is kept as them; any other is read and kept as another kind.
    bool ReadTable(Field& value) {
        Take('{');
        value.kind = Field::Kind::Numbers;
        value.firstNumber = mNumbers.size();
        value.numbers = 0;
        while (!Take('}')) {
            SkipSpace();
            Field element;
            const bool named = mAt < mText.size() && IsNameStart(mText[mAt]);
            const size_t ownNumbers = mNumbers.size();
            if ((named && !ReadName()) || !ReadValue(element) || !Separated()) return false;
            // A table inside is never among this one's numbers: the numbers it left are dropped.
            mNumbers.resize(ownNumbers);
            if (named) continue;
            if (element.kind == Field::Kind::Number) {
                mNumbers.push_back(element.number);
                ++value.numbers;
            } else {
                value.kind = Field::Kind::Other;
            }
        }
        return true;
    }

    /// A text without escapes or line breaks before its closing quote.
    bool ReadText(char quote, Field& value) {
        for (size_t end = mAt + 1; end < mText.size(); ++end) {
            const char letter = mText[end];
            if (letter == '\\' || letter == '\n' || letter == '\r') return false;
            if (letter != quote) continue;
            value.text = mText.substr(mAt + 1, end - mAt - 1);
            value.kind = Field::Kind::Text;
            mAt = end + 1;
            return true;
        }
        return false;
    }

    /// Decimal numbers only, with an optional minus.
    bool ReadNumber(Field& value) {
        const size_t start = mAt;
        if (mText[mAt] == '-') ++mAt;
        const size_t digitsStart = mAt;
        while (mAt < mText.size() && (IsDigit(mText[mAt]) || mText[mAt] == '.')) ++mAt;
        if (mAt == digitsStart || mText[digitsStart] == '.') return false;
        if (mAt < mText.size() && IsNamePart(mText[mAt])) return false;
        const std::string_view digits = mText.substr(start, mAt - start);
        value.kind = Field::Kind::Number;
        if (ReadWholeNumber(digits.substr(digitsStart - start), value.number)) {
            if (digitsStart != start) value.number = -value.number;
            return true;
        }
        const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        return problem == std::errc() && end == digits.data() + digits.size();
    }

    /// Digits alone, few enough to be added up exactly: the common case, without the general conversion.
    static bool ReadWholeNumber(std::string_view digits, double& number) {
        if (digits.size() >= kExactDigits) return false;
        int64_t whole = 0;
        for (const char digit : digits) {
            if (!IsDigit(digit)) return false;
            whole = whole * kDecimal + (digit - '0');
        }
        number = static_cast<double>(whole);
        return true;
    }

    static thread_local std::vector<double> tNumbers;

    std::string_view mText;
    size_t mAt = 0;
    std::vector<double>& mNumbers;
};

thread_local std::vector<double> Reader::tNumbers;

}  // namespace

bool ReadAwardLiterals(std::string_view text, List<TaskAward>& awards) { return Reader(text).ReadAll(awards); }

std::optional<List<TaskAward>> ReadAwardLiterals(std::string_view text) {
    List<TaskAward> awards;
    if (!ReadAwardLiterals(text, awards)) return std::nullopt;
    return awards;
}
