/*
 * Animates a position, scale, rotation, rotation centre or colour of a scene object over
 * wall-clock time. The static factories pack their arguments into a TweenDef and meet in Create,
 * which finds the object's tween of that kind or adds one and copies the definition in. Start sets
 * the clock; Update then turns the time into an eased fraction and writes the value, or, once
 * endTime is reached, lets EndPass finish, restart or reverse the pass and call back. With reduced
 * motion on, kinds other than colour go through StepWithoutTravel. A RotationPoint tween writes
 * the centre that its object's Rotation tween reads.
 */
#include "game/UI/Tween.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/EngineContext.h"
#include "engine/core/FrameRequest.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Tollgrove::WordGame {

namespace {

// The game's time source, Utilities::SystemTimeInMilliseconds, reads this same clock; the tween engine
// reads it directly so that it depends on nothing of the game above it.
double Now() { return static_cast<double>(Engine::Clock::Get().WallMilliseconds()); }

float Ease(TweenStyle style, float t) {
    switch (style) {
        case TweenStyle::EaseIn:
            return t * t * t;
        case TweenStyle::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
        case TweenStyle::Linear:
            break;
    }
    return t;
}

// A fraction outside 0..1 holds the start or end value. 0 / 0 (a zero duration read at its start time)
// would give NaN and write NaN into a position, so it counts as the end of the pass.
float Clamp01(float e) { return std::isnan(e) ? 1.0f : std::clamp(e, 0.0f, 1.0f); }

// Clamps for itself, so callers may pass a raw eased fraction: from 10 to 20, 0.25 gives 12.5 and
// -2.375 gives 10.
float Lerp(float from, float to, float e) { return from + (to - from) * Clamp01(e); }

bool IsPosition(TweenType type) { return type == TweenType::PositionX || type == TweenType::PositionY || type == TweenType::PositionZ; }
bool IsScale(TweenType type) { return type == TweenType::ScaleX || type == TweenType::ScaleY || type == TweenType::ScaleZ; }
bool IsColour(TweenType type) {
    return type == TweenType::ColourImage || type == TweenType::ColourText || type == TweenType::ColourMaterial;
}

// 0, 1 or 2 for the x, y or z kinds of a position or scale tween.
int AxisOf(TweenType type) {
    // Rests on the numeric order of TweenType: PositionX to PositionZ are 0 to 2 already, and
    // ScaleY is 4 - 3 = 1. Only position and scale kinds give a valid axis.
    return IsScale(type) ? static_cast<int>(type) - static_cast<int>(TweenType::ScaleX) : static_cast<int>(type);
}

void SetAxis(Engine::Vector3& v, int axisIndex, float value) { (axisIndex == 0 ? v.x : axisIndex == 1 ? v.y : v.z) = value; }

const char* KindName(TweenType type) {
    // Indexed by the enum's value, so the names must stay in TweenType's order.
    static constexpr const char* kNames[] = {"PositionX", "PositionY", "PositionZ",   "ScaleX",
                                             "ScaleY",    "ScaleZ",    "Rotation",    "RotationPoint",
                                             "ColourImage", "ColourText", "ColourMaterial"};
    // A negative value wraps to a huge index here and so also ends as "unknown".
    const auto index = static_cast<std::size_t>(type);
    return index < std::size(kNames) ? kNames[index] : "unknown";
}

// Lets the factories take a null target: the null object travels on to FindOrAdd, which logs it
// and makes no tween.
Engine::GameObject* ObjectOf(const Engine::Component* c) { return c != nullptr ? c->gameObject() : nullptr; }

}  // namespace

Tween* Tween::PositionX(Engine::Transform* target, TweenStyle style, float from, float to, float time,
                        bool transformLocal, LoopType loop) {
    return CreateTween(ObjectOf(target), TweenType::PositionX, style, from, to, time, transformLocal, loop);
}

Tween* Tween::PositionY(Engine::Transform* target, TweenStyle style, float from, float to, float time,
                        bool transformLocal, LoopType loop) {
    return CreateTween(ObjectOf(target), TweenType::PositionY, style, from, to, time, transformLocal, loop);
}

Tween* Tween::PositionZ(Engine::Transform* target, TweenStyle style, float from, float to, float time,
                        bool transformLocal, LoopType loop) {
    return CreateTween(ObjectOf(target), TweenType::PositionZ, style, from, to, time, transformLocal, loop);
}

Tween* Tween::ScaleX(Engine::Transform* target, TweenStyle style, float from, float to, float time, LoopType loop) {
    // The true only fills the definition's local flag; ApplyScale writes the local scale without
    // reading it.
    return CreateTween(ObjectOf(target), TweenType::ScaleX, style, from, to, time, true, loop);
}

Tween* Tween::ScaleY(Engine::Transform* target, TweenStyle style, float from, float to, float time, LoopType loop) {
    return CreateTween(ObjectOf(target), TweenType::ScaleY, style, from, to, time, true, loop);
}

Tween* Tween::ScaleZ(Engine::Transform* target, TweenStyle style, float from, float to, float time, LoopType loop) {
    return CreateTween(ObjectOf(target), TweenType::ScaleZ, style, from, to, time, true, loop);
}

Tween* Tween::RotateAround(Engine::Transform* target, TweenStyle style, Engine::Vector3 centre, Engine::Vector3 turnAxis,
                           float angle, float time, LoopType loop) {
    return CreateRotationTween(ObjectOf(target), TweenType::Rotation, style, centre, turnAxis, angle, time, loop);
}

Tween* Tween::RotateAround(Engine::Transform* target, TweenStyle style, Engine::Transform* centre,
                           Engine::Vector3 turnAxis, float angle, float time, LoopType loop) {
    return CreateRotationTween(ObjectOf(target), TweenType::Rotation, style, centre, turnAxis, angle, time, loop);
}

Tween* Tween::Colour(Engine::Image* target, TweenStyle style, Engine::Color from, Engine::Color to, float time,
                     LoopType loop) {
    return CreateColourTween(ObjectOf(target), TweenType::ColourImage, style, from, to, time, loop);
}

Tween* Tween::Colour(Engine::Text* target, TweenStyle style, Engine::Color from, Engine::Color to, float time,
                     LoopType loop) {
    return CreateColourTween(ObjectOf(target), TweenType::ColourText, style, from, to, time, loop);
}

Tween* Tween::CreateTween(Engine::GameObject* obj, TweenType type, TweenStyle style, float from, float to, float time,
                          bool transformLocal, LoopType loop) {
    return Create(obj, {.type = type, .style = style, .from = from, .to = to, .duration = time,
                        .local = transformLocal, .loop = loop});
}

Tween* Tween::CreateRotationTween(Engine::GameObject* obj, TweenType type, TweenStyle style, Engine::Vector3 centre,
                                  Engine::Vector3 turnAxis, float angle, float time, LoopType loop) {
    // The angle travels as the end value; no start is given because SetFrom starts a rotation at
    // 0.
    return Create(obj, {.type = type, .style = style, .to = angle, .duration = time, .loop = loop,
                        .centre = centre, .axis = turnAxis});
}

Tween* Tween::CreateRotationTween(Engine::GameObject* obj, TweenType type, TweenStyle style, Engine::Transform* centre,
                                  Engine::Vector3 turnAxis, float angle, float time, LoopType loop) {
    return Create(obj, {.type = type, .style = style, .to = angle, .duration = time, .loop = loop,
                        .centreT = centre, .axis = turnAxis});
}

Tween* Tween::CreateColourTween(Engine::GameObject* obj, TweenType type, TweenStyle style, Engine::Color from,
                                Engine::Color to, float time, LoopType loop) {
    return Create(obj, {.type = type, .style = style, .duration = time, .loop = loop, .fromColour = from,
                        .toColour = to});
}

Tween* Tween::Create(Engine::GameObject* obj, const TweenDef& def) {
    // A component just added still has the default kind PositionX, so SetFrom must follow at once,
    // or GetTween would take it for a position tween.
    Tween* tween = FindOrAdd(obj, def.type, KindName(def.type));
    if (tween != nullptr) tween->SetFrom(def);
    return tween;
}

// A re-targeted tween keeps what its kind does not carry (its clock, callback and rectangle flag, and a
// rotation's fixed centre when it now follows a transform).
void Tween::SetFrom(const TweenDef& def) {
    tweenType = def.type;
    tweenStyle = def.style;
    // startTime and endTime are left alone: on a running tween the new duration changes the
    // fraction at once, but the current pass still ends at the endTime already set.
    duration = def.duration;
    loopType = def.loop;
    // Read only by Start, so a new delay has no effect on a tween whose clock is already running.
    delay = def.delay;
    if (IsColour(def.type)) {
        fromColour = def.fromColour;
        toColour = def.toColour;
    } else if (def.type == TweenType::RotationPoint) {
        fromPoint = def.fromPoint;
        toPoint = def.toPoint;
    } else if (def.type == TweenType::Rotation) {
        // The orientation the object has now becomes angle 0, so re-targeting a rotation that has
        // turned 30 degrees to 90 turns it by a further 90 from there.
        angleSoFar = 0.0f;
        axis = def.axis;
        fromValue = 0.0f;
        toValue = def.to;
        if (def.centreT != nullptr) {
            pointT = def.centreT;
        } else {
            point = def.centre;
            // TurnBy prefers pointT over point, so an old transform left here would override the
            // new fixed centre.
            pointT.Reset();
        }
    } else {
        fromValue = def.from;
        toValue = def.to;
        useLocal = def.local;
    }
}

Tween* Tween::FindOrAdd(Engine::GameObject* obj, TweenType type, const char* kind) {
    if (obj == nullptr) {
        Engine::Log::Error(Engine::Concat("[Tween] A ", kind, " tween was asked for on no object; none was made."));
        return nullptr;
    }
    Tween* tween = GetTween(obj, type);
    return tween != nullptr ? tween : obj->AddComponent<Tween>();
}

Tween* Tween::GetTween(const Engine::GameObject* obj, TweenType type) {
    if (obj == nullptr) return nullptr;
    for (std::size_t i = 0; i < obj->ComponentCount(); ++i) {
        auto* tween = dynamic_cast<Tween*>(obj->ComponentAt(i));
        // Only the first tween of the kind counts, even when it has removed itself.
        if (tween != nullptr && tween->tweenType == type) return tween->isDestroyed ? nullptr : tween;
    }
    return nullptr;
}

void Tween::RemoveTween(const Engine::GameObject* obj, TweenType type) {
    if (Tween* tween = GetTween(obj, type)) Engine::Destroy(tween);
}

Tween* Tween::TweenRotationPoint(TweenStyle style, Engine::Vector3 fromPointValue, Engine::Vector3 toPointValue,
                                 float durationValue, LoopType loop) {
    // The companion looks up a live Rotation on the same object at each step and removes itself
    // when there is none, so it makes sense only beside one.
    if (tweenType != TweenType::Rotation) {
        Engine::Log::Warning("Cannot set a TweenType.RotationPoint on a Tween that is not a TweenType.Rotation.");
        return nullptr;
    }
    // The moving centre shows only while the rotation has no live pointT, since TurnBy reads point
    // as the fallback.
    return Create(gameObject(), {.type = TweenType::RotationPoint, .style = style, .duration = durationValue,
                                 .loop = loop, .fromPoint = fromPointValue, .toPoint = toPointValue});
}

void Tween::DestroyTween() {
    Engine::Destroy(this);
    // Destruction waits for the end of the frame; the flag makes GetTween treat the tween as gone
    // before that.
    isDestroyed = true;
}

// Before the start time the fraction is below 0 and holds the start value, so a delay needs no state
// of its own.
void Tween::Start() {
    // With the clock at 1000, a delay of 200 and a duration of 400, the pass runs from 1200 to
    // 1600; at 1100 the fraction is -0.25. SetTimes must come first because it overwrites both
    // times.
    SetTimes();
    startTime += delay;
    endTime += delay;
}

// Counts a pass from now, not from the previous endTime: a 400 ms loop due at 1600 but stepped at
// 1610 next ends at 2010.
void Tween::SetTimes() {
    startTime = Now();
    endTime = startTime + duration;
}

float Tween::GetLerpT(double now) const {
    // The subtraction is done in double, since a large clock reading would lose its milliseconds
    // as a float. The result is left unclamped, and a zero duration can make it infinite or NaN,
    // which Clamp01 settles later.
    float t = static_cast<float>(now - startTime) / duration;
    return Ease(tweenStyle, t);
}

void Tween::SetReducedMotion(bool on) { Engine::EngineContext::Get().reducedMotion = on; }
bool Tween::ReducedMotion() { return Engine::EngineContext::Get().reducedMotion; }

void Tween::Update() {
    // A running tween needs every frame on time, its delay included, even where it changes nothing.
    Engine::FrameRequest::Animate();
    const double now = Now();
    // Checked at each step, so changing the setting also affects tweens already running.
    if (ReducedMotion() && !IsColour(tweenType)) {
        StepWithoutTravel(now);
        return;
    }
    // Also true at once for a zero duration without delay, which therefore ends on its first step.
    if (now >= endTime) {
        EndPass();
        return;
    }
    ApplyFraction(GetLerpT(now));
}

void Tween::EndPass() {
    switch (loopType) {
        case LoopType::Reverse:
            SetTimes();
            // Must come before Reverse, which swaps the ends: the other way round, the object
            // would jump back to where the pass began.
            SetToValue();
            Reverse();
            break;
        case LoopType::Reset:
            SetTimes();
            // Goes straight to the start value without first applying the end value.
            Reset();
            break;
        case LoopType::None:
        default:
            SetToValue();
            // Comes before the callback, so a callback that starts a tween of the same kind does
            // not re-target this finished one.
            DestroyTween();
            break;
    }
    CallBack();
}

void Tween::CallBack() {
    if (!finishCallback) return;
    // A copy: the callback may replace this tween's callback while it runs.
    OnTweenFinished callback = finishCallback;
    callback(gameObject());
}

// The same callbacks in the same order as with motion, so a flow that waits for a slide or a flight
// goes on as before. A loop keeps its clock and passes, but a thing that moved back and forth for ever
// would be the very motion the player asked to be spared: it stays still.
void Tween::StepWithoutTravel(double now) {
    // Neither endTime nor the delay is looked at: the end value, the removal and the callback come
    // on this step.
    if (loopType == LoopType::None) {
        EndPass();
        return;
    }
    if (now < endTime) return;
    SetTimes();
    // Swaps the ends without applying them, so the direction is right if motion is turned on
    // again. A Reset loop runs the same way each pass and needs nothing here.
    if (loopType == LoopType::Reverse) Reverse();
    CallBack();
}

void Tween::ApplyFraction(float eased) {
    if (IsPosition(tweenType)) {
        ApplyPosition(Lerp(fromValue, toValue, eased));
    } else if (IsScale(tweenType)) {
        ApplyScale(Lerp(fromValue, toValue, eased));
    } else if (tweenType == TweenType::Rotation) {
        UpdateRotation(eased);
    } else if (tweenType == TweenType::RotationPoint) {
        // Lerp above clamps for itself; the engine's point and colour versions get a fraction
        // clamped here, so the result does not depend on how they treat one outside 0..1.
        UpdateRotationPoint(Engine::Vector3::Lerp(fromPoint, toPoint, Clamp01(eased)));
    } else if (IsColour(tweenType)) {
        ApplyColour(Engine::Color::Lerp(fromColour, toColour, Clamp01(eased)));
    }
}

void Tween::ApplyPosition(float value) {
    Engine::Transform* t = transform();
    const int axisIndex = AxisOf(tweenType);
    // The local flag wins over the rectangle flag. Each branch reads the whole position and
    // replaces one axis, so x and y tweens can run on one object together.
    if (useLocal) {
        Engine::Vector3 p = t->LocalPosition();
        SetAxis(p, axisIndex, value);
        t->SetLocalPosition(p);
        return;
    }
    // An anchored position has only x and y, so a z tween falls through to the world position.
    if (useRectangle && tweenType != TweenType::PositionZ) {
        Engine::RectTransform* rect = gameObject()->GetRectTransform();
        if (rect == nullptr) {
            WarnOnce("has the rectangle flag but its object has no rectangle; the position is left alone.");
            return;
        }
        Engine::Vector2 anchored = rect->AnchoredPosition();
        (axisIndex == 0 ? anchored.x : anchored.y) = value;
        rect->SetAnchoredPosition(anchored);
        return;
    }
    Engine::Vector3 p = t->Position();
    SetAxis(p, axisIndex, value);
    t->SetPosition(p);
}

void Tween::ApplyScale(float value) {
    Engine::Transform* t = transform();
    // Read afresh at each step so that the other two axes keep what other tweens or code gave
    // them.
    Engine::Vector3 s = t->LocalScale();
    SetAxis(s, AxisOf(tweenType), value);
    t->SetLocalScale(s);
}

void Tween::UpdateRotation(float eased) {
    const float value = Lerp(fromValue, toValue, eased);
    // Turns by the difference only, as RotateAround adds to the current pose: on the way to 90
    // degrees, a step from a quarter to half of the pass turns by 45 - 22.5 = 22.5.
    TurnBy(value - angleSoFar);
    angleSoFar = value;
}

void Tween::TurnBy(float degrees) {
    Engine::Transform* centre = pointT.Get();
    // The fixed point serves when no transform was set or the one set no longer exists.
    transform()->RotateAround(centre != nullptr ? centre->Position() : point, axis, degrees);
}

void Tween::UpdateRotationPoint(Engine::Vector3 value) {
    Tween* rotation = GetTween(gameObject(), TweenType::Rotation);
    // The rotation may have finished or been removed first; without it there is no centre to move,
    // so the companion goes too.
    if (rotation == nullptr) {
        DestroyTween();
        return;
    }
    rotation->point = value;
}

// A rotation keeps angleSoFar equal to the angle reached within the pass, so that the end value, the
// jump back to the start and a reversed pass all turn by exactly what is left and never drift.
void Tween::SetToValue() { ApplyEndpoint(toValue, toPoint, toColour); }

void Tween::Reset() { ApplyEndpoint(fromValue, fromPoint, fromColour); }

// Writes the stored end itself rather than a Lerp at 1, where from + (to - from) can miss the end
// by a rounding error.
void Tween::ApplyEndpoint(float value, Engine::Vector3 pointValue, Engine::Color colour) {
    if (IsPosition(tweenType)) {
        ApplyPosition(value);
    } else if (IsScale(tweenType)) {
        ApplyScale(value);
    } else if (tweenType == TweenType::Rotation) {
        // After a full 0 to 90 pass, Reset turns by 0 - 90 = -90, while SetToValue turns only by
        // what the last step left over.
        TurnBy(value - angleSoFar);
        angleSoFar = value;
    } else if (tweenType == TweenType::RotationPoint) {
        UpdateRotationPoint(pointValue);
    } else if (IsColour(tweenType)) {
        ApplyColour(colour);
    }
}

void Tween::Reverse() {
    if (IsColour(tweenType)) {
        std::swap(fromColour, toColour);
    } else if (tweenType == TweenType::RotationPoint) {
        std::swap(fromPoint, toPoint);
    } else {
        // Rotation shares these with position and scale. angleSoFar is not swapped, because it
        // says where the object stands: after 0 to 90, the next pass runs from 90 to 0 and starts
        // with no jump.
        std::swap(fromValue, toValue);
    }
}

void Tween::ApplyColour(Engine::Color colour) {
    // The component is looked up at each step, so nothing is held that could outlive the image or
    // text.
    Engine::Graphic* graphic = nullptr;
    if (tweenType == TweenType::ColourImage) {
        graphic = gameObject()->GetComponent<Engine::Image>();
    } else if (tweenType == TweenType::ColourText) {
        graphic = gameObject()->GetComponent<Engine::Text>();
    } else {
        // Renderers with materials do not exist in this engine; nothing in the game uses this kind.
        WarnOnce("animates a material colour; this engine has no materials, so nothing changes.");
        return;
    }
    if (graphic == nullptr) {
        WarnOnce(tweenType == TweenType::ColourImage ? "animates the colour of an image, but its object has none."
                                                     : "animates the colour of a text, but its object has none.");
        return;
    }
    graphic->SetColor(colour);
}

void Tween::WarnOnce(const char* message) {
    // One flag covers every message of this tween, and re-targeting does not clear it; without it,
    // a missing target would be logged at each step.
    if (warnedMissingTarget) return;
    warnedMissingTarget = true;
    Engine::Log::Warning(Engine::Concat("[Tween] The ", KindName(tweenType), " tween on ", gameObject()->Path(),
                                        " ", message));
}

}  // namespace Tollgrove::WordGame
