#pragma once

#include <memory>
#include <typeinfo>
#include <utility>

#include "base/Errors.h"
#include "net/Messages.h"

/// Idle messages of one type. A message belongs to whoever holds its pointer.
class IProtoPool {
public:
    virtual ~IProtoPool() = default;

    virtual std::unique_ptr<ProtoMessage> Get() = 0;
    /// Drops a message of another type, or one for which there is no room.
    virtual void Recycle(std::unique_ptr<ProtoMessage> message) = 0;
    /// Makes a message of the pool's type read like a new one.
    virtual void ClearData(ProtoMessage& message) = 0;
    /// Not supported by any pool.
    [[noreturn]] void DeepCopy(const ProtoMessage&) { throw StateError("Pooled messages cannot be copied."); }
    /// Frees the idle messages.
    virtual void Dispose() = 0;
};

/// The pools by message type. A type without one is made anew for each use. For the main thread only.
class ProtoFactory {
public:
    struct Recycler {
        void operator()(ProtoMessage* message) const;
    };

    /// A message that goes back to its pool when this does, also on an error.
    template <class T>
    using Lease = std::unique_ptr<T, Recycler>;

    /// The first pool of a type stays.
    static void AddProtoPool(const std::type_info& protoType, std::unique_ptr<IProtoPool> protoPool);
    static void RemoveProtoPool(const std::type_info& protoType);
    /// Empties every pool.
    static void Dispose();
    /// Forgets every pool.
    static void ClearProtoPool();

    /// Empty when the type has no pool.
    static Lease<ProtoMessage> Get(const std::type_info& protoType);

    template <class T>
    static Lease<T> Get() {
        IProtoPool* const pool = PoolOf(typeid(T));
        return Lease<T>(pool ? TakeFrom<T>(*pool) : new T());
    }

    /// The message that `body` holds; throws `FormatError` when it holds none.
    template <class T>
    static Lease<T> Read(ByteView body) {
        Lease<T> message = Get<T>();
        MergeMessage(*message, body);
        return message;
    }

    /// Gives a message back before its lease would.
    static void Recycle(Lease<ProtoMessage> message) { message.reset(); }

    /// The message itself when its type has no pool; a pool refuses.
    static const ProtoMessage* DeepCopy(const ProtoMessage* message);

private:
    template <class T, class... KeptChildren>
    friend class ProtoPoolBase;

    /// A record's message nearly always comes back before another type is asked for, so the pool found last is
    /// asked first, without a look-up.
    static IProtoPool* PoolOf(const std::type_info& type) {
        return sLastFound.first == &type ? sLastFound.second : FindPool(type);
    }
    static IProtoPool* FindPool(const std::type_info& type);
    [[noreturn]] static void ThrowForeign(const std::type_info& type);

    /// The pool's message, as a T. A template of the pool's type too, since the messages are complete only where
    /// their type is.
    template <class T, class Pool>
    static T* TakeFrom(Pool& pool) {
        auto message = pool.Get();
        if (typeid(*message) != typeid(T)) ThrowForeign(typeid(T));
        return static_cast<T*>(message.release());
    }

    static constinit inline std::pair<const std::type_info*, IProtoPool*> sLastFound;
    /// Counts the changes of the registry, so that a pool found in it is known to be still the one registered.
    static constinit inline uint64_t sChanges = 0;
};
