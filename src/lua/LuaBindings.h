#pragma once

#include <string>

#include "base/List.h"
#include "base/Marks.h"
#include "base/Ref.h"

class SceneObject;

/// Which part of a scene object a script is given.
enum class eLuaBindType : int32_t {
    SceneObject,
    Transform,
    Panel,
    ScrollView,
    Label,
    Sprite,
    Grid,
    TableLayout,
    Button,
    Toggle,
    MainGeneralItem,
    PropItem,
    BoxCollider,
    Texture,
    Tweener,
    ScrollViewExtension,
    TextInput,
    Render,
    Camera,
    /// The material of the object's renderer.
    Material,
    LuaAgentComponent,
    TweenScale,
    TweenPosition,
    TweenRotation,
    TweenColor,
    GeneralItem,
    GeneralItemArray,
    UIKeyboardInput,
    Slider,
    PlayTween,
    ProgressBar,
    UIPlayerHeadInfo,
    MagicAttribItem,
    TweenAlpha,
    ABTitleLabel,
    UIHeadPortraitItem,
    UIModelDisplay,
    UILuaAgent,
    TweenWidth,
    UIKeyboard,
    RotateObj,
    PopupList,
    AutoLoadUIEffect,
};

/// One field of a script's binding table. In a template: `["title", "Frame/Title", "Label"]`.
struct REFLECTED LuaBindObject {
    std::string LuaField;
    Ref<SceneObject> Target;
    eLuaBindType ImportType = eLuaBindType::SceneObject;
};

/// A field that holds a list.
struct REFLECTED LuaTableBindArray {
    std::string LuaField;
    List<Ref<SceneObject>> Objs;
    eLuaBindType ImportType = eLuaBindType::SceneObject;
};
