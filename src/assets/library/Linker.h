#pragma once

#include "base/List.h"

namespace ZebPack {

/// A node of a ring that its members carry themselves. It leaves the ring when it goes.
class LinkerNode {
public:
    LinkerNode() = default;
    LinkerNode(const LinkerNode&) = delete;
    LinkerNode& operator=(const LinkerNode&) = delete;
    ~LinkerNode() { BreakLink(); }

    /// Puts `node`, which must be alone, behind or in front of this one. False when it leads here already.
    bool LinkBefore(LinkerNode& node) { return Link(node, *this, *mNextNode); }
    bool LinkAfter(LinkerNode& node) { return Link(node, *mPrevNode, *this); }
    void BreakLink();

    bool isBreakLink() const { return mNextNode == this; }
    /// The other nodes of the ring.
    int32_t GetCount() const;
    LinkerNode& Next() const { return *mNextNode; }
    LinkerNode& Previous() const { return *mPrevNode; }

private:
    bool Link(LinkerNode& node, LinkerNode& before, LinkerNode& after);

    LinkerNode* mNextNode = this;
    LinkerNode* mPrevNode = this;
};

/// A ring node with a value, or, as `Linker<>`, without.
template <class T = void>
class Linker : public LinkerNode {
public:
    T mValue{};

    Linker() = default;
    explicit Linker(T value) : mValue(std::move(value)) {}
};

template <>
class Linker<void> : public LinkerNode {};

/// A tree node that does not know its parent, and keeps its children alive: they are a ring around a head node.
class Tree : public Object {
public:
    Tree() = default;
    Tree(const Tree&) = delete;
    ~Tree() override;

    /// Becomes the first child; false, changing nothing, for no parent.
    bool SetParent(const Ref<Tree>& parent);
    void BreakBrother();
    /// Leaves the parent, and destroys the children and then itself.
    void Destroy();

    /// The child of that type that was added last.
    template <class CHILD>
    Ref<CHILD> GetChild() const {
        for (const Ref<Tree>& child : Children())
            if (Ref<CHILD> found = child.As<CHILD>()) return found;
        return nullptr;
    }

    /// After the last child comes the parent's head node.
    Ref<Tree> nextBrother() const { return static_cast<Linker<Tree*>&>(mBrothers.Next()).mValue; }
    bool emptyChild() const { return !mChildHeadNode || mChildHeadNode->mBrothers.isBreakLink(); }

protected:
    virtual void OnDestroy() {}

private:
    List<Ref<Tree>> Children() const;

    Ref<Tree> mChildHeadNode;
    Linker<Tree*> mBrothers{this};
    Ref<Tree> mParentsHold;  // on this node, while it is a child
};

}  // namespace ZebPack
