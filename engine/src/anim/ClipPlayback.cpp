// Binding a clip's curves to properties, sampling them, and firing the events passed.
#include "engine/ClipPlayback.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Transform.h"

namespace Engine {
namespace {

// Finds a reflected field by name and remembers its kind.
class FieldFinder : public Reflector {
 public:
  // Keeps only a view, so the string must outlive the finder. Start passes the name stored in the
  // clip it holds.
  explicit FieldFinder(std::string_view name) : name_(name) {}
  void* ptr = nullptr;
  const FieldType* type = nullptr;

 protected:
  void OnField(std::string_view name, void* p, const FieldType& t) override {
    // The first field of that name wins; later ones are ignored.
    if (!ptr && name == name_) {
      ptr = p;
      type = &t;
    }
  }

 private:
  std::string_view name_;
};

float& Axis(Vector3& v, int c) { return c == 0 ? v.x : (c == 1 ? v.y : v.z); }
float& Channel(Color& col, int c) { return c == 0 ? col.r : (c == 1 ? col.g : (c == 2 ? col.b : col.a)); }

// Loops beyond this many per step skip ahead: a tiny looping clip must not stall the frame.
constexpr double MAX_LOOPS_PER_STEP = 1000;

}  // namespace

// Raising the generation tells an Advance or event loop still running further up the stack that
// its clip has been replaced, so that it stops.
void ClipPlayback::Clear() {
  ++generation_;
  clip_.reset();
  bindings_.clear();
  time_ = 0;
  started_ = false;
}

// Resolves each curve of the clip to an object, component or field once, so that Apply need not
// search by name every frame. Curves whose target is missing or of the wrong type are reported and
// left out, while the others still play. No pose is written here.
void ClipPlayback::Start(std::shared_ptr<const AnimationClip> clip, GameObject& root,
                         std::vector<const AnimationClip*>& warned) {
  Clear();
  clip_ = std::move(clip);
  if (!clip_) return;
  // Decided once, before the clip is added to the list, so the first start reports all of its
  // problems and later starts with the same list stay silent.
  bool report = std::find(warned.begin(), warned.end(), clip_.get()) == warned.end();
  if (report) warned.push_back(clip_.get());
  auto warn = [&](const std::string& text) {
    if (report) Log::Warning("Animation clip '" + clip_->Name() + "' on '" + root.name() + "': " + text);
  };
  const auto& curves = clip_->Curves();
  for (size_t i = 0; i < curves.size(); ++i) {
    // An empty path means the root object itself.
    const CurveTarget& target = curves[i].target;
    GameObject* go = &root;
    if (!target.path.empty()) {
      Transform* t = root.transform()->Find(target.path);
      if (!t) {
        warn("no object at '" + target.path + "' for " + target.PropertyText());
        continue;
      }
      go = t->gameObject();
    }
    const int curve = static_cast<int>(i);
    switch (target.kind) {
      case CurveTarget::Kind::LocalPosition:
      case CurveTarget::Kind::LocalScale:
      case CurveTarget::Kind::LocalEulerAngles: {
        Binding::Kind kind = target.kind == CurveTarget::Kind::LocalPosition ? Binding::Kind::Position
                             : target.kind == CurveTarget::Kind::LocalScale  ? Binding::Kind::Scale
                                                                             : Binding::Kind::Euler;
        // The axes of one vector are written together, so that Euler angles round-trip once.
        auto same = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& b) {
          return b.kind == kind && b.transform.Get() == go->transform();
        });
        if (same == bindings_.end()) {
          Binding b;
          b.kind = kind;
          b.transform = go->transform();
          bindings_.push_back(b);
          same = bindings_.end() - 1;
        }
        same->curves[std::clamp(target.channel, 0, 2)] = curve;
        break;
      }
      case CurveTarget::Kind::Active: {
        Binding b;
        b.kind = Binding::Kind::Active;
        b.object = go;
        b.curves[0] = curve;
        bindings_.push_back(b);
        break;
      }
      case CurveTarget::Kind::Enabled:
      case CurveTarget::Kind::Field: {
        Component* component = go->GetComponent(target.component);
        if (!component) {
          warn("'" + go->name() + "' has no " + target.component + " for " + target.PropertyText());
          continue;
        }
        Binding b;
        b.component = component;
        b.curves[0] = curve;
        if (target.kind == CurveTarget::Kind::Enabled) {
          b.kind = Binding::Kind::Enabled;
          bindings_.push_back(b);
          break;
        }
        // Reflect hands each field of the component to the finder, which yields its address and
        // type descriptor. The descriptors are compared by address below.
        FieldFinder finder(target.field);
        component->Reflect(finder);
        const FieldType* type = finder.type;
        const char* wanted = "float or bool";
        b.kind = Binding::Kind::Float;
        bool fits = false;
        switch (target.fieldKind) {
          case CurveTarget::FieldKind::Scalar:
            fits = type == &FieldTypeOf<float>() || type == &FieldTypeOf<bool>();
            b.kind = type == &FieldTypeOf<bool>() ? Binding::Kind::Bool : Binding::Kind::Float;
            break;
          case CurveTarget::FieldKind::Vector:
            // Channels 0 and 1 exist in both vector types, but channel 2 needs a Vector3.
            wanted = target.channel < 2 ? "Vector2 or Vector3" : "Vector3";
            fits = type == &FieldTypeOf<Vector3>() || (type == &FieldTypeOf<Vector2>() && target.channel < 2);
            b.kind = type == &FieldTypeOf<Vector2>() ? Binding::Kind::Vector2 : Binding::Kind::Vector3;
            break;
          case CurveTarget::FieldKind::Color:
            wanted = "colour";
            fits = type == &FieldTypeOf<Color>();
            b.kind = Binding::Kind::Color;
            break;
        }
        if (!finder.ptr || !fits) {
          warn(target.component + " on '" + go->name() + "' has no " + wanted + " field '" + target.field + "'");
          continue;
        }
        // A raw address inside the component, valid only while that component lives. Apply
        // therefore asks the component handle before each write.
        b.field = finder.ptr;
        if (target.channel >= 0) {
          // The channels of one field are written together.
          auto same = std::find_if(bindings_.begin(), bindings_.end(),
                                   [&](const Binding& o) { return o.field == finder.ptr; });
          if (same != bindings_.end()) {
            same->curves[target.channel] = curve;
            break;
          }
          // The curve was put in slot 0 above. For a z curve, channel 2, that slot must go back to
          // -1, or Apply would drive x with it as well.
          b.curves[0] = -1;
          b.curves[target.channel] = curve;
        }
        bindings_.push_back(b);
        break;
      }
    }
  }
}

// Falls back to 1 for a missing or zero-length clip, so that dividing by it is defined and
// normalized time still moves.
double ClipPlayback::EffectiveLength() const {
  return clip_ && clip_->Length() > 0 ? clip_->Length() : 1.0;
}

// Not wrapped: 3 seconds into a looping 2 second clip gives 1.5. The animator relies on this to
// tell one loop's exit time from the next.
double ClipPlayback::NormalizedTime() const { return time_ / EffectiveLength(); }

bool ClipPlayback::ReachedEnd() const {
  return clip_ && !clip_->IsLooping() && time_ >= clip_->Length();
}

// Maps the ever-growing playback time to a time inside the clip. It needs a clip, and it handles
// zero length first because fmod by zero gives no number.
double ClipPlayback::SampleTime(double time) const {
  double length = clip_->Length();
  if (length <= 0) return 0;
  switch (clip_->WrapMode()) {
    case AnimationWrapMode::Loop: return std::fmod(time, length);
    case AnimationWrapMode::PingPong: {
      double t = std::fmod(time, 2 * length);
      // Folds the second half of the period back. With length 2 and time 3, t is 3 and the result
      // is 2 - |3 - 2| = 1, on the way back.
      return length - std::fabs(t - length);
    }
    case AnimationWrapMode::Once:
    case AnimationWrapMode::ClampForever: break;
  }
  return std::min(time, length);
}

// Writes the pose for the current time without moving it or firing events.
void ClipPlayback::Sample() {
  if (clip_) Apply(time_);
}

// Writes the bindings in the order Start made them. A negative slot has no curve, and for vectors
// and colours that component keeps its current value.
void ClipPlayback::Apply(double time) {
  const float t = static_cast<float>(SampleTime(time));
  const auto& curves = clip_->Curves();
  auto value = [&](int curve) { return curves[static_cast<size_t>(curve)].curve.Evaluate(t); };
  for (const Binding& b : bindings_) {
    switch (b.kind) {
      case Binding::Kind::Position:
      case Binding::Kind::Scale:
      case Binding::Kind::Euler: {
        Transform* tr = b.transform.Get();
        if (!tr) break;
        // The whole vector is read first so that axes without a curve are written back as they
        // were.
        Vector3 v = b.kind == Binding::Kind::Position ? tr->LocalPosition()
                    : b.kind == Binding::Kind::Scale  ? tr->LocalScale()
                                                      : tr->LocalEulerAngles();
        for (int c = 0; c < 3; ++c) {
          if (b.curves[c] >= 0) Axis(v, c) = value(b.curves[c]);
        }
        if (b.kind == Binding::Kind::Position) tr->SetLocalPosition(v);
        else if (b.kind == Binding::Kind::Scale) tr->SetLocalScale(v);
        else tr->SetLocalEulerAngles(v);
        break;
      }
      case Binding::Kind::Active:
        if (GameObject* go = b.object.Get()) {
          // Curves yield numbers, so 0.5 and above counts as on. The setter is called only on a
          // change, not on every frame.
          bool on = value(b.curves[0]) >= 0.5f;
          if (go->ActiveSelf() != on) go->SetActive(on);
        }
        break;
      case Binding::Kind::Enabled:
        if (Component* c = b.component.Get()) {
          bool on = value(b.curves[0]) >= 0.5f;
          if (c->Enabled() != on) c->SetEnabled(on);
        }
        break;
      case Binding::Kind::Float:
        if (b.component.Get()) *static_cast<float*>(b.field) = value(b.curves[0]);
        break;
      case Binding::Kind::Bool:
        if (b.component.Get()) *static_cast<bool*>(b.field) = value(b.curves[0]) >= 0.5f;
        break;
      case Binding::Kind::Vector2:
        if (b.component.Get()) {
          Vector2& v = *static_cast<Vector2*>(b.field);
          if (b.curves[0] >= 0) v.x = value(b.curves[0]);
          if (b.curves[1] >= 0) v.y = value(b.curves[1]);
        }
        break;
      case Binding::Kind::Vector3:
        if (b.component.Get()) {
          Vector3& v = *static_cast<Vector3*>(b.field);
          for (int c = 0; c < 3; ++c) {
            if (b.curves[c] >= 0) Axis(v, c) = value(b.curves[c]);
          }
        }
        break;
      case Binding::Kind::Color:
        if (b.component.Get()) {
          Color& col = *static_cast<Color*>(b.field);
          for (int c = 0; c < 4; ++c) {
            if (b.curves[c] >= 0) Channel(col, c) = value(b.curves[c]);
          }
        }
        break;
    }
  }
}

// Moves the time, writes the pose, then fires the events passed, so receivers see the object
// already posed. A negative delta counts as 0: playback holds still and does not run backwards.
void ClipPlayback::Advance(double delta, Component& owner) {
  double from = time_;
  // On the first step after a start the beginning is included, so that an event at time 0 fires.
  bool includeFrom = !started_;
  started_ = true;
  time_ = from + std::max(0.0, delta);
  // Time has already moved on, so a state without a clip can still reach its exit time.
  if (!clip_) return;
  std::uint32_t generation = generation_;
  Apply(time_);
  // A curve may have switched the player's own object off.
  if (generation_ != generation || !owner.IsActiveAndEnabled()) return;
  FireEvents(from, time_, includeFrom, owner);
}

// First collects the events between the two times into due_, then calls their receivers. The times
// are unwrapped, so one event may be due several times in a step that spans several loops.
void ClipPlayback::FireEvents(double from, double to, bool includeFrom, Component& owner) {
  const auto& events = clip_->Events();
  if (events.empty()) return;
  // The start is excluded and the end included, so steps that share a boundary fire an event once.
  // One at 0.5 fires in the step from 0.4 to 0.5, not in the step from 0.5 to 0.6.
  auto passed = [&](double u) { return (u > from || (includeFrom && u >= from)) && u <= to; };
  due_.clear();
  const double length = clip_->Length();
  if (!clip_->IsLooping() || length <= 0) {
    for (size_t i = 0; i < events.size(); ++i) {
      // An event placed after the end is moved to the end, as it would otherwise not be reached.
      double t = std::min<double>(events[i].time, length);
      if (passed(t)) due_.emplace_back(t, static_cast<int>(i));
    }
  } else {
    const bool pingPong = clip_->WrapMode() == AnimationWrapMode::PingPong;
    const double period = pingPong ? 2 * length : length;
    if ((to - from) / period > MAX_LOOPS_PER_STEP) {
      // Keeps only the last 1000 periods. With a period of 0.001, a step from 0 to 2 covers 2000
      // of them, and collection starts at 1 instead.
      from = to - MAX_LOOPS_PER_STEP * period;
      includeFrom = false;
    }
    // Starts with the period that contains from. For period 1 and a step from 1.8 to 2.3, k takes
    // 1 and 2; an event at 0.2 is rejected at 1.2 and due at 2.2.
    for (double k = std::floor(from / period); k * period <= to; k += 1) {
      double base = k * period;
      for (size_t i = 0; i < events.size(); ++i) {
        double t = std::min<double>(events[i].time, length);
        if (passed(base + t)) due_.emplace_back(base + t, static_cast<int>(i));
        // On the way back an event comes again, except at the two turning points.
        if (pingPong && t > 0 && t < length && passed(base + period - t)) {
          // With length 2 the period is 4, so an event at 0.5 comes back at 3.5. At 0 or at the
          // full length, both directions meet in one moment and a second entry would be a
          // duplicate.
          due_.emplace_back(base + period - t, static_cast<int>(i));
        }
      }
    }
    // Stable by event order, in place: a step passes only a few events.
    for (size_t i = 1; i < due_.size(); ++i) {
      // Collection goes event by event, not by time. Ping-pong events at 0.5 and 1.5 with length 2
      // arrive as 0.5, 3.5, 1.5, 2.5 and must fire in time order.
      for (size_t j = i; j > 0 && due_[j].first < due_[j - 1].first; --j) std::swap(due_[j], due_[j - 1]);
    }
  }
  if (due_.empty()) return;
  // Events call into game code: keep what they may change out of reach.
  std::shared_ptr<const AnimationClip> clip = clip_;
  std::vector<std::pair<double, int>> due;
  // Moves the list into a local, because a receiver may start or advance this playback again and
  // refill due_ during the loop.
  due.swap(due_);
  Handle<Component> self(&owner);
  const std::uint32_t generation = generation_;
  for (const auto& [time, index] : due) {
    // Tested before each event, since the one before may have disabled the owner or started
    // another clip. The remaining events are then dropped.
    if (!self || !owner.IsActiveAndEnabled() || generation_ != generation) break;
    const AnimationEvent& event = clip->Events()[static_cast<size_t>(index)];
    GameObject* go = owner.gameObject();
    // Handles, since a receiver may destroy the others; kept inline for the few an object has.
    constexpr size_t INLINE = 16;
    Handle<Component> inlineReceivers[INLINE];
    std::vector<Handle<Component>> more;
    // Fixed before any call, so a component added by a receiver does not get the current event.
    const size_t count = go->Components().size();
    for (size_t i = 0; i < count; ++i) {
      Component* c = go->Components()[i].get();
      if (i < INLINE) inlineReceivers[i] = c;
      else more.emplace_back(c);
    }
    bool received = false;
    for (size_t i = 0; i < count; ++i) {
      Component* c = (i < INLINE ? inlineReceivers[i] : more[i - INLINE]).Get();
      if (!c) continue;
      // There is no break, so every component that has the method receives the event, in component
      // order.
      if (MethodFn fn = FindMethod(*c, event.functionName)) {
        received = true;
        fn(event.argument);
      }
    }
    if (!received) {
      Log::Error("Animation event '" + event.functionName + "' of clip '" + clip->Name() +
                 "' has no receiver on '" + go->name() + "'");
    }
  }
  due.clear();
  if (due_.empty()) due_.swap(due);  // keep the storage for the next step
}

}  // namespace Engine
