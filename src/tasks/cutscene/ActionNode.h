#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/Ref.h"
#include "engine/scene/Component.h"

class ActionComponent;
class ActionExecuteContext;
class ActionLoader;
class ActionNodeFactoryBase;
class SceneObject;

/// One step of an action list: it begins, is updated once per runner step until it says it has ended, then ends.
class ActionNodeBase : public Object {
public:
    explicit ActionNodeBase(std::string typeName) : actionTypeName(std::move(typeName)) {}

    virtual bool IsReadyImpl() { return true; }
    virtual void PreloadResourceImpl() {}
    virtual void ReleaseResourceImpl() {}
    virtual void OnBegin() {}
    virtual void OnEnd() {}
    virtual void OnUpdate() {}
    /// Reads the node's fields from the loader's current line, in the node's own order.
    virtual void Load(ActionLoader& loader) = 0;
    /// Writes the same fields in the same order.
    virtual void Save(ActionLoader& loader) const = 0;
    virtual Ref<ActionNodeFactoryBase> GetFactory() const = 0;

    void Begin() { OnBegin(); }
    void End() { OnEnd(); }
    void UpdatePerFrame() { OnUpdate(); }
    bool IsReady() { return IsReadyImpl(); }
    void PreloadResource() { PreloadResourceImpl(); }
    void ReleaseResource() { ReleaseResourceImpl(); }

    /// Empty until a context is made over the node's list, or once that context is gone.
    Ref<ActionExecuteContext> GetContext() const;
    const std::string& GetTypeName() const { return actionTypeName; }
    bool IsEnded() const { return ended; }
    void _SetContext(const Ref<ActionExecuteContext>& newContext);
    /// Once set, it stays set: a node finishes at most once in its lifetime.
    void EndAction() { ended = true; }

protected:
    bool ended = false;
    WeakRef<ActionExecuteContext> context;
    const std::string actionTypeName;
};

/// Makes the nodes of one kind, and their editor proxies.
class ActionNodeFactoryBase : public Object {
public:
    explicit ActionNodeFactoryBase(std::string name) : mName(std::move(name)) {}
    const std::string& GetName() const { return mName; }
    virtual Ref<ActionNodeBase> CreateNode() const = 0;
    /// A new scene object of its own, carrying a proxy of the kind.
    virtual Ref<ActionComponent> CreateComponent() const = 0;

protected:
    std::string mName;
};

template <class TNode, class TComp>
class ActionNodeFactory final : public ActionNodeFactoryBase {
public:
    ActionNodeFactory() : ActionNodeFactoryBase(TNode().GetTypeName()) {}
    Ref<ActionNodeBase> CreateNode() const override { return New<TNode>(); }
    Ref<ActionComponent> CreateComponent() const override;
};

/// The base of every node kind: `TNode` is the kind itself, `TComp` its editor proxy.
template <class TNode, class TComp>
class ActionNodeGeneric : public ActionNodeBase {
public:
    explicit ActionNodeGeneric(std::string typeName) : ActionNodeBase(std::move(typeName)) {}
    Ref<ActionNodeFactoryBase> GetFactory() const override { return New<ActionNodeFactory<TNode, TComp>>(); }
};

/// Stands for one node while a list is opened for authoring, on a scene object of its own.
class ActionComponent : public Component {
public:
    virtual Ref<ActionNodeBase> GetNode() const { return nullptr; }
    virtual void SetNode(const Ref<ActionNodeBase>& /*node*/) {}
    virtual Ref<ActionNodeFactoryBase> GetFactory() const { return nullptr; }
    virtual std::string GetDescString() const { return Name(); }

    /// The object's name, or "未設置" when there is none.
    static std::string GetSceneObjName(const Ref<SceneObject>& object);
    static std::string GetComponentObjName(const Ref<Component>& component);
    static std::string GetBoolName(bool value) { return value ? "要" : "不"; }
    /// Gives a marker object a visible cube, once, and puts it under this proxy's object.
    void AttachCube(const Ref<SceneObject>& marker) const;
};

template <class TNode, class TComp>
class ActionComponentGeneric : public ActionComponent {
public:
    Ref<ActionNodeBase> GetNode() const override { return node; }
    /// A node of another kind leaves the proxy without one.
    void SetNode(const Ref<ActionNodeBase>& newNode) override { node = newNode.template As<TNode>(); }
    Ref<ActionNodeFactoryBase> GetFactory() const override { return New<ActionNodeFactory<TNode, TComp>>(); }

    Ref<TNode> node;
};

template <class TNode, class TComp>
Ref<ActionComponent> ActionNodeFactory<TNode, TComp>::CreateComponent() const {
    return SceneObject::Create("")->AddComponent<TComp>();
}

/// The node kinds by the type name that opens each line of an action text. Names are compared exactly.
class ActionTable {
public:
    /// Empty when no kind has that name.
    static Ref<ActionNodeFactoryBase> GetFactory(std::string_view typeName);

private:
    static const Dictionary<std::string, Ref<ActionNodeFactoryBase>>& Factories();
};
