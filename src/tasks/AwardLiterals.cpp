// Most award texts are a list of tables of plain numbers and texts. Those are read here, as the interpreter would
// read them, and only the others are handed to it.

#include "tasks/AwardLiterals.h"

#include <charconv>

#include "base/Numbers.h"

namespace {

constexpr std::string_view kConditionStart = "return ";
constexpr std::string_view kConditionEnd = "()";
constexpr std::string_view kConditionFields[] = {"szCondition1", "szCondition2", "szCondition3"};
constexpr std::string_view kKeywords[] = {"and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
                                          "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
                                          "repeat",   "return", "then", "true", "until",  "while"};

// The interpreter's own classes of characters, in ASCII whatever the locale.
bool IsDigit(char letter) { return letter >= '0' && letter <= '9'; }
bool IsNameStart(char letter) { return ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z') || letter == '_'; }
bool IsNamePart(char letter) { return IsNameStart(letter) || IsDigit(letter); }
bool IsSpace(char letter) { return letter == ' ' || (letter >= '\t' && letter <= '\r'); }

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
        while (mAt < mText.size() && IsSpace(mText[mAt])) ++mAt;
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
        while (mAt < mText.size() && IsNamePart(mText[mAt])) ++mAt;
        const std::string_view name = mText.substr(start, mAt - start);
        if (std::ranges::find(kKeywords, name) != std::end(kKeywords) || !Take('=')) return std::nullopt;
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
        for (size_t index = 0; index < std::size(kConditionFields); ++index)
            award.conditions[index].assign(kConditionStart).append(conditions[index].text).append(kConditionEnd);
        award.itemCnt = ToInt(count.number);
        award.values.Clear();
        switch (values.kind) {
            case Field::Kind::Number: award.values.Add(ToInt(values.number)); break;
            case Field::Kind::Numbers:
                for (size_t index = 0; index < values.numbers; ++index)
                    award.values.Add(ToInt(mNumbers[values.firstNumber + index]));
                break;
            default: award.values.Add(0); break;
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

    bool ReadText(char quote, Field& value) {
        const size_t end = mText.find(quote, mAt + 1);
        if (end == mText.npos) return false;
        value.text = mText.substr(mAt + 1, end - mAt - 1);
        if (value.text.find_first_of("\\\n\r") != std::string_view::npos) return false;
        value.kind = Field::Kind::Text;
        mAt = end + 1;
        return true;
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
        const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), value.number);
        if (problem != std::errc() || end != digits.data() + digits.size()) return false;
        value.kind = Field::Kind::Number;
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
