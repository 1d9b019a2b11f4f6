#pragma once

#include "base/Marks.h"
#include "core/CSPool.h"
#include "net/records/RecordIds.h"
#include "net/records/Wire.h"

/// The field that holds a role's, a family's or a mail's name.
inline constexpr size_t kNameSize = 32;

/// A record id or sub-command, given by its enumerator or as a number.
struct NOT_REFLECTED IdByte {
    constexpr IdByte(uint8_t number = 0) : value(number) {}

    template <class Enum>
        requires std::is_enum_v<Enum>
    constexpr IdByte(Enum id) : value(static_cast<uint8_t>(id)) {}

    uint8_t value;
};

/// A record of fixed layout. A header kind overrides `Head`, after its base's; a record overrides `Fields`.
/// One made on the stack costs no allocation.
class Protocol : public Object, public IPoolObjectInterface {
public:
    /// The most that a packet holds, and so any record.
    static constexpr size_t kMaxSize = 65535;

    /// Each gives the number of bytes written or read.
    size_t Serialize(std::span<uint8_t> buffer, size_t offset = 0);
    size_t Deserialize(ByteView buffer, size_t offset = 0);
    Bytes ToBytes();

    NOT_REFLECTED void Encode(PacketEncoder& encoder) { Carry(Wire(encoder)); }
    NOT_REFLECTED void Decode(PacketDecoder& decoder) { Carry(Wire(decoder)); }

    /// Reads a record from its pool, to which `EndParse` returns it.
    template <class T>
    static Ref<T> Parse(ByteView buffer, size_t offset = 0) {
        const Ref<T> record = CSPool<T>::GetInstance().Spawn();
        record->Deserialize(buffer, offset);
        return record;
    }

    template <class T>
    static void EndParse(const Ref<T>& record) {
        CSPool<T>::GetInstance().Despawn(record);
    }

    /// Reads a record that belongs to the caller.
    template <class T>
    static T Read(ByteView buffer) {
        T record;
        record.Deserialize(buffer);
        return record;
    }

    void ClearAllData() override {}
    void Destroy() override {}

protected:
    virtual void Head(Wire& wire) = 0;
    virtual void Fields(Wire&) {}

private:
    void Carry(Wire wire);
};

/// A record that begins with its id, and whose size the other side knows by that id.
class DovProtocol : public Protocol {
public:
    explicit DovProtocol(IdByte type = {}) : ProtocolType(type.value) {}

    uint8_t ProtocolType;

    virtual size_t GetHeadSize() const { return 1; }

protected:
    void Head(Wire& wire) override { wire(ProtocolType); }
};

/// A record that states its size.
class VariableLengthDovProtocol : public DovProtocol {
public:
    using DovProtocol::DovProtocol;

    /// Counts itself and what follows. Left at 0, it is filled in when the record is first written.
    uint16_t ProtocolSize = 0;

    size_t GetHeadSize() const override { return 3; }
    void ClearAllData() override { ProtocolSize = 0; }

protected:
    void Head(Wire& wire) override;
};

/// A sized record whose body is `Data`, unless a derived record has fields of its own.
class DovVariableLengthProtocol : public VariableLengthDovProtocol {
public:
    using VariableLengthDovProtocol::VariableLengthDovProtocol;

    Bytes Data;

    void ClearAllData() override;

protected:
    void Fields(Wire& wire) override { wire.Rest(Data); }
};

/// A sized record whose body begins with a sub-command.
class SubVariableLengthDovProtocol : public DovVariableLengthProtocol {
public:
    explicit SubVariableLengthDovProtocol(IdByte type = {}, IdByte subProto = {})
        : DovVariableLengthProtocol(type), SubProto(subProto.value) {}

    uint8_t SubProto;

    size_t GetHeadSize() const override { return 4; }

protected:
    void Head(Wire& wire) override;
};

/// The header of the task and fight-skill records: a size and a sub-command of a word each.
class WordCommandHeader : public DovProtocol {
public:
    WordCommandHeader(IdByte type, IdByte command) : DovProtocol(type), wProtocol(command.value) {}

    /// Counts itself and what follows. Left at 0, it is filled in when the record is first written.
    uint16_t wLength = 0;
    uint16_t wProtocol;

protected:
    void Head(Wire& wire) override;
};
