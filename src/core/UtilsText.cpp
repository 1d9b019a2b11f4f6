/*
 * Turns the text of table cells into numbers, records, colours and vectors, and holds the small
 * string, bit, rounding and digest helpers. `NextNumber` finds each run of number characters,
 * `ExtractNumber` and `ExtractFloat` turn a run into a value, and `NumberScanner` keeps the
 * position between them. Records and arrays are read by the scanner; colours and vectors then take
 * the first four numbers of an array.
 */
#include "base/Digest.h"
#include "base/Text.h"
#include "core/Utils.h"

namespace {

/// The characters of the next number, with `startIndex` moved past it and the separator that ends it.
std::string_view NextNumber(std::string_view content, int32_t& startIndex, bool throwEx, std::string_view failure) {
    constexpr std::string_view kNumberCharacters = "0123456789-.";
    // A negative index means that an earlier call found the end; this gives an empty run and does
    // not throw, whatever `throwEx` says.
    if (startIndex < 0) return {};
    const size_t first = content.find_first_of(kNumberCharacters, startIndex);
    if (first == content.npos) {
        const int32_t scanStart = std::exchange(startIndex, -1);
        if (throwEx) throw ArgumentError(Format(failure, content, scanStart));
        return {};
    }
    const size_t end = std::min(content.find_first_not_of(kNumberCharacters, first), content.size());
    // In "12,7" the first call gives "12" and moves the index to 3, the second gives "7" and stops
    // at the size, 4, and a third sets it to -1.
    startIndex = static_cast<int32_t>(std::min(end + 1, content.size()));
    return content.substr(first, end - first);
}

/// Reads the numbers of one cell in turn.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : mText(text) {}

    bool HasNumber() const {
        // Looks ahead on a copy, so the number found is still there for the next read.
        int32_t position = mPosition;
        NextNumber(mText, position, false, {});
        return position >= 0;
    }

    int32_t Int() {
        int32_t value = 0;
        Utils::ExtractNumber(mText, mPosition, value, true);
        return value;
    }

    float Float() {
        float value = 0;
        Utils::ExtractFloat(mText, mPosition, value, true);
        return value;
    }

    // Braces evaluate their values from left to right, so the numbers are taken in the order of
    // the text. Arguments in parentheses would not promise that.
    ItemIndex Index() { return {Int(), Int(), Int(), Int()}; }
    CommonMaterialData Material() { return {Index(), Int()}; }
    CurrencyData Currency() { return {static_cast<eCurrencyType>(Int()), Int()}; }

    template <class Record>
    List<Record> All(Record (NumberScanner::*read)()) {
        // Empty text gives an empty list, and separators at the end start no further record. One
        // leftover number does start one: six numbers read as materials, which take five each,
        // throw in the second record.
        List<Record> records;
        while (HasNumber()) records.Add((this->*read)());
        return records;
    }

private:
    std::string_view mText;
    int32_t mPosition = 0;
};

template <class T>
glm::vec<4, T> FirstFour(const List<T>& numbers, T missingLast) {
    glm::vec<4, T> four(0, 0, 0, missingLast);
    for (int32_t index = 0; index < std::min(numbers.Count(), 4); ++index) four[index] = numbers[index];
    return four;
}

}  // namespace

void Utils::ExtractNumber(std::string_view content, int32_t& startIndex, int32_t& val, bool throwEx) {
    val = 0;
    const std::string_view number =
        NextNumber(content, startIndex, throwEx, "Can't parse num from \"{0}\" at start index:{1}");
    // Cutting at the '.' truncates towards zero, so "-3.75" gives -3. A '-' adds no digit wherever
    // it stands, and a run that is only "-" counts as a number, 0.
    for (const char letter : number.substr(0, number.find('.')))
        if (letter != '-') val = val * 10 + (letter - '0');
    if (Text::Contains(number, "-")) val = -val;
}

void Utils::ExtractFloat(std::string_view content, int32_t& startIndex, float& val, bool throwEx) {
    val = 0;
    const std::string_view number =
        NextNumber(content, startIndex, throwEx, "Can't parse float from \"{0}\" at start index:{1}");
    bool inFraction = false;
    float place = 0.1f;
    for (const char letter : number) {
        inFraction |= letter == '.';
        if (letter == '.' || letter == '-') continue;
        const auto digit = static_cast<float>(letter - '0');
        // `place` is used before it shrinks: "2.75" goes 2, then 2 + 0.1 * 7, then + 0.01 * 5.
        // There are no exponents; the 'e' of "1e5" separates two numbers.
        val = inFraction ? val + std::exchange(place, place * 0.1f) * digit : val * 10 + digit;
    }
    if (Text::Contains(number, "-")) val = -val;
}

ItemIndex Utils::String2ItemIndex(std::string_view text) {
    return ItemIndex::CreateNew(text).value_or(ItemIndex::Empty);
}

List<ItemIndex> Utils::String2ItemIndexs(std::string_view text) {
    return NumberScanner(text).All(&NumberScanner::Index);
}

CommonMaterialData Utils::String2CommonMaterialData(std::string_view text) { return NumberScanner(text).Material(); }

List<CommonMaterialData> Utils::String2CommonMaterialDatas(std::string_view text) {
    return NumberScanner(text).All(&NumberScanner::Material);
}

CurrencyData Utils::String2CurrencyData(std::string_view text) { return NumberScanner(text).Currency(); }

List<CurrencyData> Utils::String2CurrencyDatas(std::string_view text) {
    return NumberScanner(text).All(&NumberScanner::Currency);
}

List<int32_t> Utils::String2IntArray(std::string_view text) { return NumberScanner(text).All(&NumberScanner::Int); }

List<float> Utils::String2FloatArray(std::string_view text) { return NumberScanner(text).All(&NumberScanner::Float); }

Color32 Utils::String2Color32(std::string_view text) {
    // "10,20,30" gives 10, 20, 30 and an alpha of 255. Numbers after the fourth are ignored.
    const glm::vec<4, uint8_t> channels(FirstFour(String2IntArray(text), 255));
    return {channels.x, channels.y, channels.z, channels.w};
}

Color Utils::String2Color(std::string_view text) {
    // The missing alpha is 255 rather than 1 because it is divided along with the others:
    // "255,0,51" gives 1, 0, 0.2 and 1.
    const Vector4 channels = FirstFour(String2FloatArray(text), 255.0f) / 255.0f;
    return {channels.x, channels.y, channels.z, channels.w};
}

Vector4 Utils::String2Vector4(std::string_view text) { return FirstFour(String2FloatArray(text), 0.0f); }

std::string Utils::Prefex(std::string_view name) { return std::string(Text::TrimEnd(name, "0123456789")); }

std::string Utils::Trim(std::string_view str) { return std::string(str.substr(0, str.find('\0'))); }

int32_t Utils::GetLowBit(int32_t& num, int32_t bits) {
    // Keeps the shifts below the width of the integer; 32 becomes 0, which takes nothing and
    // returns 0. With `num` 53 and three bits the result is 5 and `num` becomes 6.
    bits &= 31;
    return static_cast<int32_t>(std::exchange(num, num >> bits) & ((1u << bits) - 1));
}

float Utils::Round(float f, int32_t acc) {
    const float scale = std::pow(10.0f, static_cast<float>(acc));
    // `nearbyint` follows the current rounding mode, by default to even: 2.5 with `acc` 0 gives 2,
    // and 3.5 gives 4.
    return std::nearbyint(scale * f) / scale;
}

std::string Utils::Sha1(std::string_view str) { return Text::ToUpper(Digest::Hex(Digest::Sha1(AsBytes(str)))); }

std::string Utils::HashToMD5Hex(ByteView bytes) { return Digest::Md5Hex(bytes); }
