/*
 * Keeps one pool for each message type and lends messages out as leases that find their way back
 * by the message's real type. The pool found last is remembered to save look-ups, so whatever
 * removes pools must forget it first. Each change of the registry also raises a count, by which
 * ProtoPoolBase knows when to look for its pool again.
 */
#include "net/ProtoFactory.h"

#include <google/protobuf/message.h>

#include <unordered_map>

#include "base/Immortal.h"

namespace {

/// Keyed by address: hashing a type's name would cost more than reading most messages.
using PoolMap = std::unordered_map<const std::type_info*, std::unique_ptr<IProtoPool>>;

PoolMap& Pools() { return Immortal<PoolMap>(); }

}  // namespace

void ProtoFactory::Recycler::operator()(ProtoMessage* message) const {
    // Owned from the start, so a message whose type has no pool is simply freed.
    std::unique_ptr<ProtoMessage> owned(message);
    if (IProtoPool* pool = PoolOf(typeid(*message))) pool->Recycle(std::move(owned));
}

// A miss is not remembered, so a pool added later is found at once.
IProtoPool* ProtoFactory::FindPool(const std::type_info& type) {
    const auto found = Pools().find(&type);
    if (found == Pools().end()) return nullptr;
    sLastFound = {&type, found->second.get()};
    return sLastFound.second;
}

void ProtoFactory::ThrowForeign(const std::type_info& type) {
    throw CastError("The pool of " + ReadableName(type) + " holds another type");
}

void ProtoFactory::AddProtoPool(const std::type_info& protoType, std::unique_ptr<IProtoPool> protoPool) {
    // When the type already has a pool, the new one is destroyed on return.
    Pools().try_emplace(&protoType, std::move(protoPool));
    ++sChanges;
}

void ProtoFactory::RemoveProtoPool(const std::type_info& protoType) {
    // Otherwise PoolOf could still hand out the pool freed on the next line.
    sLastFound = {};
    Pools().erase(&protoType);
    ++sChanges;
}

void ProtoFactory::Dispose() {
    // The pools stay registered, so sChanges need not move.
    for (const auto& [type, pool] : Pools()) pool->Dispose();
}

void ProtoFactory::ClearProtoPool() {
    sLastFound = {};
    Pools().clear();
    ++sChanges;
}

ProtoFactory::Lease<ProtoMessage> ProtoFactory::Get(const std::type_info& protoType) {
    IProtoPool* const pool = PoolOf(protoType);
    if (!pool) return nullptr;
    Lease<ProtoMessage> lease(pool->Get().release());
    const ProtoMessage& message = *lease;
    // If this throws, the lease still returns the message by its real type.
    if (typeid(message) != protoType) ThrowForeign(protoType);
    return lease;
}

const ProtoMessage* ProtoFactory::DeepCopy(const ProtoMessage* message) {
    if (IProtoPool* pool = message ? PoolOf(typeid(*message)) : nullptr) pool->DeepCopy(*message);
    return message;
}
