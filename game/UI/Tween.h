#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Tollgrove::WordGame {

/// The property a tween animates. An object carries at most one live tween of each kind.
enum class TweenType : std::int32_t {
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    ScaleX = 3,
    ScaleY = 4,
    ScaleZ = 5,
    Rotation = 6,       ///< turns the object around a centre point and an axis
    RotationPoint = 7,  ///< moves the centre of the same object's `Rotation` tween
    ColourImage = 8,
    ColourText = 9,
    ColourMaterial = 10,  ///< our engine has no materials: such a tween warns once and changes nothing
};

/// Easing of the time fraction t: `Linear` t, `EaseIn` t^3, `EaseOut` 1 - (1 - t)^3.
enum class TweenStyle : std::int32_t { Linear = 0, EaseIn = 1, EaseOut = 2 };

/// At the end of a pass: `None` applies the end value and removes the tween; `Reset` starts a new pass
/// from the start value; `Reverse` applies the end value and runs the next pass backwards.
enum class LoopType : std::int32_t { None = 0, Reset = 1, Reverse = 2 };

/// Everything a tween of one kind is made from; the fields a kind does not use are ignored. Unset fields
/// keep their defaults, so a call names only what it means:
/// `Tween::Create(obj, {.type = TweenType::ScaleX, .from = 1, .to = 2, .duration = 400})`.
struct TweenDef {
    TweenType type = TweenType::PositionX;
    TweenStyle style = TweenStyle::Linear;
    /// Position and scale kinds: the values; `Rotation`: `to` is the angle in degrees.
    float from = 0.0f;
    float to = 0.0f;
    float duration = 0.0f;  ///< milliseconds
    /// Milliseconds from the tween's start before its first pass begins; the start value holds until
    /// then. Only the first pass waits; a re-targeted tween keeps its clock. Reduced motion skips it.
    float delay = 0.0f;
    /// Position kinds act on the local position instead of the world position; scale is always local.
    bool local = false;
    LoopType loop = LoopType::None;
    /// `Rotation`: the centre is `centreT`'s world position, read at every step, when it is set (borrowed
    /// from the scene; when it is deleted the last fixed centre is used), else the fixed `centre`.
    Engine::Vector3 centre{};
    Engine::Transform* centreT = nullptr;
    Engine::Vector3 axis{};
    /// `RotationPoint`: where the centre of the same object's rotation moves from and to.
    Engine::Vector3 fromPoint{};
    Engine::Vector3 toPoint{};
    /// Colour kinds.
    Engine::Color fromColour{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color toColour{0.0f, 0.0f, 0.0f, 0.0f};
};

/// Animates one property of its object from a start to an end value over `duration` milliseconds of
/// wall-clock time, read at every step. The clock starts at the component's `Start`; every frame after
/// that applies the eased value. Create tweens with `Create` (or the static shorthands onto it), which
/// re-targets a live tween of the same kind instead of adding a second one; a re-targeted tween keeps
/// its clock, callback and rectangle flag.
class Tween : public Engine::Component {
public:
    TG_COMPONENT(Tween)

    /// Called at the end of every pass with the tween's object.
    using OnTweenFinished = std::function<void(Engine::GameObject* tweenedObject)>;

    /// Creates the object's tween of `def.type`, or re-targets its live one, setting only the fields that
    /// kind carries. Returns nullptr (with an error) when `obj` is none.
    static Tween* Create(Engine::GameObject* obj, const TweenDef& def);

    static Tween* PositionX(Engine::Transform* target, TweenStyle style, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    static Tween* PositionY(Engine::Transform* target, TweenStyle style, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    static Tween* PositionZ(Engine::Transform* target, TweenStyle style, float fromValue, float toValue,
                            float duration, bool transformLocal, LoopType loopType);
    /// Scale tweens always act on the local scale.
    static Tween* ScaleX(Engine::Transform* target, TweenStyle style, float fromValue, float toValue, float duration,
                         LoopType loopType);
    static Tween* ScaleY(Engine::Transform* target, TweenStyle style, float fromValue, float toValue, float duration,
                         LoopType loopType);
    static Tween* ScaleZ(Engine::Transform* target, TweenStyle style, float fromValue, float toValue, float duration,
                         LoopType loopType);
    /// Turns `target` by `angle` degrees around a fixed world point.
    static Tween* RotateAround(Engine::Transform* target, TweenStyle style, Engine::Vector3 point,
                               Engine::Vector3 axis, float angle, float duration, LoopType loopType);
    /// Turns `target` around `point`'s current world position, read at every step.
    static Tween* RotateAround(Engine::Transform* target, TweenStyle style, Engine::Transform* point,
                               Engine::Vector3 axis, float angle, float duration, LoopType loopType);

    static Tween* Colour(Engine::Image* target, TweenStyle style, Engine::Color fromColour, Engine::Color toColour,
                         float duration, LoopType loopType);
    static Tween* Colour(Engine::Text* target, TweenStyle style, Engine::Color fromColour, Engine::Color toColour,
                         float duration, LoopType loopType);

    /// Position and scale kinds. Returns nullptr (with an error) when `obj` is none.
    static Tween* CreateTween(Engine::GameObject* obj, TweenType tweenType, TweenStyle tweenStyle, float fromValue,
                              float toValue, float duration, bool transformLocal, LoopType loopType);
    static Tween* CreateRotationTween(Engine::GameObject* obj, TweenType tweenType, TweenStyle tweenStyle,
                                      Engine::Vector3 point, Engine::Vector3 axis, float angle, float duration,
                                      LoopType loopType);
    /// `point` is borrowed from the scene; when it is deleted the last fixed centre is used.
    static Tween* CreateRotationTween(Engine::GameObject* obj, TweenType tweenType, TweenStyle tweenStyle,
                                      Engine::Transform* point, Engine::Vector3 axis, float angle, float duration,
                                      LoopType loopType);
    static Tween* CreateColourTween(Engine::GameObject* obj, TweenType tweenType, TweenStyle tweenStyle,
                                    Engine::Color fromValue, Engine::Color toValue, float duration,
                                    LoopType loopType);

    /// The first tween of that kind on `obj` in component order, unless it has removed itself; nullptr
    /// when there is none or `obj` is none.
    static Tween* GetTween(const Engine::GameObject* obj, TweenType tweenType);
    /// Destroys the object's tween of that kind at the end of the frame; `GetTween` finds it until then.
    static void RemoveTween(const Engine::GameObject* obj, TweenType tweenType);

    /// Replaces the callback.
    void SetFinishCallback(OnTweenFinished callback) { finishCallback = std::move(callback); }
    /// Makes position x and y tweens that are not local move the rectangle's anchored position.
    void SetUseRectangle(bool useRectangleFlag) { useRectangle = useRectangleFlag; }
    /// On a `Rotation` tween: creates or re-targets the companion `RotationPoint` tween that moves its
    /// fixed centre. nullptr with a warning on a tween of another kind.
    Tween* TweenRotationPoint(TweenStyle style, Engine::Vector3 fromPointValue, Engine::Vector3 toPointValue,
                              float durationValue, LoopType loop);
    /// Destroys this tween at the end of the frame and hides it from `GetTween` at once.
    void DestroyTween();

    /// Reduced motion, for the whole process (the player's setting). While it is on, a tween that moves,
    /// scales or turns its object does not travel: a single pass puts the end value in place at its next
    /// step and calls back then, once, as a zero-length tween would; a looping one leaves its object where
    /// it is and calls back at the end of each pass as before. Colour tweens run as they are: a fade does
    /// not travel. Callers need no change: callbacks still come after the call that started the tween,
    /// in the same order.
    static void SetReducedMotion(bool on);
    static bool ReducedMotion();

    Engine::Vector3 Point() const { return point; }
    void SetPoint(Engine::Vector3 value) { point = value; }

    void RemapReferences(Engine::ReferenceMap& map) override { map.Remap(pointT); }

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0.0f;  ///< milliseconds
    float delay = 0.0f;     ///< milliseconds before the first pass, read at `Start`
    double startTime = 0.0;
    double endTime = 0.0;
    LoopType loopType = LoopType::None;
    bool useRectangle = false;
    OnTweenFinished finishCallback;
    bool isDestroyed = false;
    float fromValue = 0.0f;
    float toValue = 0.0f;
    bool useLocal = false;
    Engine::Vector3 point{};
    Engine::Ref<Engine::Transform> pointT;
    Engine::Vector3 axis{};
    float angleSoFar = 0.0f;
    Engine::Vector3 fromPoint{};
    Engine::Vector3 toPoint{};
    Engine::Color fromColour{0.0f, 0.0f, 0.0f, 0.0f};
    Engine::Color toColour{0.0f, 0.0f, 0.0f, 0.0f};

protected:
    void Start() override;
    void Update() override;

private:
    static Tween* FindOrAdd(Engine::GameObject* obj, TweenType tweenType, const char* kind);
    void SetFrom(const TweenDef& def);

    void SetTimes();
    float GetLerpT(double now) const;
    void EndPass();
    /// A step of a tween that moves its object, with reduced motion on.
    void StepWithoutTravel(double now);
    /// Calls the finish callback, if any, with the object.
    void CallBack();
    void ApplyFraction(float eased);
    void ApplyPosition(float value);
    void ApplyScale(float value);
    void ApplyColour(Engine::Color colour);
    void UpdateRotation(float eased);
    void UpdateRotationPoint(Engine::Vector3 value);
    void TurnBy(float degrees);
    void SetToValue();
    void Reset();
    /// Applies one end of the pass (the end value or the start value) by kind.
    void ApplyEndpoint(float value, Engine::Vector3 pointValue, Engine::Color colour);
    void Reverse();
    void WarnOnce(const char* message);

    bool warnedMissingTarget = false;
};

}  // namespace Tollgrove::WordGame
