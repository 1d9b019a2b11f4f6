#include "assets/library/Linker.h"

#include "assets/library/ObjectPool.h"

namespace ZebPack {

void LinkerNode::BreakLink() {
    mPrevNode->mNextNode = mNextNode;
    mNextNode->mPrevNode = mPrevNode;
    mPrevNode = mNextNode = this;
}

int32_t LinkerNode::GetCount() const {
    int32_t others = 0;
    for (const LinkerNode* node = mNextNode; node != this; node = node->mNextNode) ++others;
    return others;
}

bool LinkerNode::Link(LinkerNode& node, LinkerNode& before, LinkerNode& after) {
    if (node.mNextNode == this) return false;
    if (!node.isBreakLink()) throw ArgumentError("The node is in a ring already");
    node.mPrevNode = &before;
    node.mNextNode = &after;
    before.mNextNode = after.mPrevNode = &node;
    return true;
}

Tree::~Tree() {
    for (const Ref<Tree>& child : Children()) child->BreakBrother();
}

bool Tree::SetParent(const Ref<Tree>& parent) {
    if (!parent) return false;
    mBrothers.BreakLink();
    mParentsHold = this;
    if (!parent->mChildHeadNode) parent->mChildHeadNode = ObjectPool<Ref<Tree>>::instance().Allot();
    return parent->mChildHeadNode->mBrothers.LinkBefore(mBrothers);
}

void Tree::BreakBrother() {
    mBrothers.BreakLink();
    const Ref<Tree> lastHold = std::move(mParentsHold);
}

void Tree::Destroy() {
    const Ref<Tree> self = this;
    BreakBrother();
    const List<Ref<Tree>> children = Children();
    const Ref<Tree> head = std::exchange(mChildHeadNode, nullptr);
    for (const Ref<Tree>& child : children) child->Destroy();
    if (head) ObjectPool<Ref<Tree>>::instance().Recycle(head);
    OnDestroy();
}

List<Ref<Tree>> Tree::Children() const {
    List<Ref<Tree>> children;
    if (!mChildHeadNode) return children;
    for (Ref<Tree> child = mChildHeadNode->nextBrother(); child != mChildHeadNode; child = child->nextBrother())
        children.Add(child);
    return children;
}

}  // namespace ZebPack
