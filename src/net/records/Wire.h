#pragma once

#include <array>

#include "base/List.h"
#include "base/Numbers.h"
#include "net/records/PacketDecoder.h"
#include "net/records/PacketEncoder.h"

/// Exactly `size` bytes of text.
struct FixedText {
    std::string& text;
    size_t size;
};

/// Text and a zero byte; a reader looks at `maxLength` bytes at most.
struct CText {
    std::string& text;
    size_t maxLength = UINT16_MAX;
};

/// A flag that travels as a 32-bit 1 or 0.
struct WideFlag {
    bool& flag;
};

/// A number, which travels as it lies in memory. A flag has a form of its own.
template <class Field>
concept PlainNumber = std::is_arithmetic_v<Field> && !std::is_same_v<Field, bool>;

/// Carries a record's fields one way or the other, so that a layout is written once: `wire(id, FixedText{name, 32})`.
/// A field is a number, a flag (one byte), an enumerator, an array, one of the forms above, or has `Fields(Wire&)`.
class Wire {
public:
    explicit Wire(PacketEncoder& encoder) : mEncoder(&encoder) {}
    explicit Wire(PacketDecoder& decoder) : mDecoder(&decoder) {}

    bool IsReading() const { return mDecoder != nullptr; }

    template <class... Fields>
    void operator()(Fields&&... fields) {
        if constexpr (sizeof...(Fields) > 1 && (PlainNumber<std::remove_cvref_t<Fields>> && ...)) {
            if (!IsReading()) return mEncoder->PackEach(fields...);
        }
        CarryEach(fields...);
    }

    /// A word that counts from itself to the end of the record. One left at 0 is filled in by `Finish`.
    /// Nothing beyond it can be read.
    void Size(uint16_t& size);

    /// The length of a list, text or block that comes later. It is never set by hand; one too long is refused.
    template <class Number, class Items>
    void Count(Number& count, const Items& items) {
        if (!IsReading()) count = CheckedCast<Number>(items.size());
        Carry(count);
    }

    template <class Item>
    void Counted(size_t count, List<Item>& items) {
        if (!IsReading()) {
            for (Item& item : items) Carry(item);
            return;
        }
        items.Clear();
        for (size_t index = 0; index < count; ++index) Carry(items.Add(Item()));
    }
    void Counted(size_t count, Bytes& bytes);
    void Counted(size_t count, std::string& text);

    /// A count with its items right behind it.
    template <class Number, class Items>
    void CountAndItems(Number& count, Items& items) {
        Count(count, items);
        Counted(count, items);
    }

    /// All that is left of the record, which may be nothing.
    void Rest(Bytes& bytes) { Counted(IsReading() ? mDecoder->Remaining() : bytes.size(), bytes); }

    /// Ends the record: fills in the size words, or steps over what a sized record held beyond its fields.
    void Finish();

private:
    struct SizeWord {
        uint16_t* size;
        size_t offset;
    };

    /// Apart from `operator()`, so that writing a run of numbers stays small enough to be made inline.
    template <class... Fields>
    void CarryEach(Fields&&... fields) {
        (Carry(fields), ...);
    }

    void Carry(bool& flag);
    void Carry(const WideFlag& field);
    void Carry(const FixedText& field);
    void Carry(const CText& field);

    template <class Number>
        requires std::is_arithmetic_v<Number>
    void Carry(Number& value) {
        if (IsReading())
            value = mDecoder->Unpack<Number>();
        else
            mEncoder->Pack(value);
    }

    template <class Enum>
        requires std::is_enum_v<Enum>
    void Carry(Enum& value) {
        auto number = Underlying(value);
        Carry(number);
        value = static_cast<Enum>(number);
    }

    template <class Item, size_t Length>
    void Carry(std::array<Item, Length>& items) {
        for (Item& item : items) Carry(item);
    }

    template <class Part>
    void Carry(Ref<Part>& part) {
        if (IsReading()) part = New<Part>();
        Carry(*part);
    }

    template <class Part>
        requires requires(Part& part, Wire& wire) { part.Fields(wire); }
    void Carry(Part& part) {
        part.Fields(*this);
    }

    PacketEncoder* mEncoder = nullptr;
    PacketDecoder* mDecoder = nullptr;
    std::array<SizeWord, 2> mSizes{};  // the record's own, and one of a sub-record
    size_t mSizeCount = 0;
};
