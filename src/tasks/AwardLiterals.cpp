// Most award texts are a list of tables of plain numbers and texts. Those are read here, as the interpreter would
// read them, and only the others are handed to it.

#include "tasks/AwardLiterals.h"

#include <charconv>
#include <variant>

#include "base/Numbers.h"

namespace {

constexpr std::string_view kConditionStart = "return ";
constexpr std::string_view kConditionEnd = "()";
constexpr std::string_view kConditionFields[] = {"szCondition1", "szCondition2", "szCondition3"};

struct Table;
/// Nothing stands for a value that is absent.
using Value = std::variant<std::monostate, double, std::string, std::shared_ptr<Table>>;

struct Table {
    std::vector<Value> list;
    /// The last of a name counts, as in a script.
    std::vector<std::pair<std::string, Value>> fields;

    const Value* Field(std::string_view name) const {
        for (auto field = fields.rbegin(); field != fields.rend(); ++field)
            if (field->first == name) return &field->second;
        return nullptr;
    }
};

constexpr std::string_view kKeywords[] = {"and",      "break",  "do",   "else", "elseif", "end",  "false", "for",
                                          "function", "goto",   "if",   "in",   "local",  "nil",  "not",   "or",
                                          "repeat",   "return", "then", "true", "until",  "while"};

bool IsNameStart(char letter) { return std::isalpha(static_cast<unsigned char>(letter)) || letter == '_'; }
bool IsNamePart(char letter) { return IsNameStart(letter) || std::isdigit(static_cast<unsigned char>(letter)); }

/// Gives up, by answering none, at anything that is no plain literal: names as values, calls, operators, escapes,
/// comments, keys in brackets, nil.
class Reader {
public:
    explicit Reader(std::string_view text) : mText(text) {}

    std::optional<Table> ReadAll() {
        std::optional<Table> table = ReadTable();
        SkipSpace();
        if (!table || mAt != mText.size()) return std::nullopt;
        return table;
    }

private:
    void SkipSpace() {
        while (mAt < mText.size() && std::isspace(static_cast<unsigned char>(mText[mAt]))) ++mAt;
    }

    bool Take(char letter) {
        SkipSpace();
        if (mAt >= mText.size() || mText[mAt] != letter) return false;
        ++mAt;
        return true;
    }

    std::optional<Table> ReadTable() {
        if (!Take('{')) return std::nullopt;
        Table table;
        while (!Take('}')) {
            if (!ReadField(table)) return std::nullopt;
            if (!Take(',') && !Take(';')) return Take('}') ? std::optional(std::move(table)) : std::nullopt;
        }
        return table;
    }

    bool ReadField(Table& table) {
        SkipSpace();
        if (mAt < mText.size() && IsNameStart(mText[mAt])) {
            const size_t start = mAt;
            while (mAt < mText.size() && IsNamePart(mText[mAt])) ++mAt;
            const std::string name(mText.substr(start, mAt - start));
            if (std::ranges::find(kKeywords, name) != std::end(kKeywords) || !Take('=')) return false;
            Value value = ReadValue();
            if (std::holds_alternative<std::monostate>(value)) return false;
            table.fields.emplace_back(name, std::move(value));
            return true;
        }
        Value value = ReadValue();
        if (std::holds_alternative<std::monostate>(value)) return false;
        table.list.push_back(std::move(value));
        return true;
    }

    Value ReadValue() {
        SkipSpace();
        if (mAt >= mText.size()) return {};
        const char first = mText[mAt];
        if (first == '{') {
            std::optional<Table> table = ReadTable();
            return table ? Value(std::make_shared<Table>(std::move(*table))) : Value();
        }
        if (first == '"' || first == '\'') return ReadText(first);
        return ReadNumber();
    }

    Value ReadText(char quote) {
        const size_t end = mText.find(quote, mAt + 1);
        if (end == mText.npos) return {};
        const std::string_view text = mText.substr(mAt + 1, end - mAt - 1);
        if (text.find_first_of("\\\n\r") != text.npos) return {};
        mAt = end + 1;
        return std::string(text);
    }

    /// Decimal numbers only, with an optional minus.
    Value ReadNumber() {
        const size_t start = mAt;
        if (mText[mAt] == '-') ++mAt;
        while (mAt < mText.size() && (std::isdigit(static_cast<unsigned char>(mText[mAt])) || mText[mAt] == '.')) ++mAt;
        const std::string_view digits = mText.substr(start, mAt - start);
        if (digits.empty() || digits == "-" || digits.starts_with("-.") || digits.starts_with('.')) return {};
        if (mAt < mText.size() && IsNamePart(mText[mAt])) return {};
        double number = 0;
        const auto [end, problem] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        if (problem != std::errc() || end != digits.data() + digits.size()) return {};
        return number;
    }

    std::string_view mText;
    size_t mAt = 0;
};

/// As the interpreter reads one award; none where it would read a value of another kind than a literal gives here.
std::optional<TaskAward> AwardOf(const Table& table) {
    TaskAward award;
    if (const Value* type = table.Field("szType"))
        if (const std::string* text = std::get_if<std::string>(type)) award.type = *text;
    for (const std::string_view field : kConditionFields) {
        std::string name;
        if (const Value* given = table.Field(field)) {
            const std::string* text = std::get_if<std::string>(given);
            if (!text) return std::nullopt;
            name = *text;
        }
        award.conditions.Add(std::string(kConditionStart) + name + std::string(kConditionEnd));
    }
    if (const Value* count = table.Field("szAddParam1")) {
        const double* number = std::get_if<double>(count);
        if (!number) return std::nullopt;
        award.itemCnt = ToInt(*number);
    }
    const Value* values = table.Field("varValue");
    if (!values) {
        award.values.Add(0);
    } else if (const double* number = std::get_if<double>(values)) {
        award.values.Add(ToInt(*number));
    } else if (const auto* list = std::get_if<std::shared_ptr<Table>>(values)) {
        for (const Value& value : (*list)->list) {
            const double* element = std::get_if<double>(&value);
            if (!element) return std::nullopt;
            award.values.Add(ToInt(*element));
        }
    } else {
        return std::nullopt;
    }
    return award;
}

}  // namespace

std::optional<List<TaskAward>> ReadAwardLiterals(std::string_view text) {
    const std::optional<Table> list = Reader(text).ReadAll();
    if (!list || !list->fields.empty()) return std::nullopt;
    List<TaskAward> awards;
    for (const Value& entry : list->list) {
        const auto* table = std::get_if<std::shared_ptr<Table>>(&entry);
        std::optional<TaskAward> award = table ? AwardOf(**table) : std::nullopt;
        if (!award) return std::nullopt;
        awards.Add(std::move(*award));
    }
    return awards;
}
