// Authored fields and named operations of components: one Reflect() per type serves scene
// loading, Instantiate's copy and persistent calls alike.
#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/FieldNode.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Value.h"

namespace Engine {

// Where a field is being read: resolves object paths of the same file and collects errors.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // An object of the file being loaded, by path ("Guitar/String0/Button"); none if absent.
  virtual GameObject* ResolveObject(std::string_view path) = 0;
  // A template resource's prototype object, by resource path.
  virtual GameObject* ResolveTemplate(std::string_view path);
  void Error(const FieldNode& at, std::string_view message);
  const std::string& File() const { return file_; }
  int ErrorCount() const { return errors_; }

 protected:
  std::string file_;
  int errors_ = 0;
};

// Where a field is being copied (Instantiate): references into the copied tree are remapped.
class CopyContext {
 public:
  virtual ~CopyContext() = default;
  virtual Object* Remap(Object* original) = 0;
};

struct FieldType {
  virtual ~FieldType() = default;
  virtual bool Read(const FieldNode& node, void* field, LoadContext& ctx) const = 0;
  virtual void Copy(const void* from, void* to, CopyContext& ctx) const = 0;
};

template <class T, class Enable = void>
struct FieldTraits;  // specialised per kind of value below

template <class T>
struct FieldTypeImpl final : FieldType {
  bool Read(const FieldNode& node, void* field, LoadContext& ctx) const override {
    return FieldTraits<T>::Read(node, *static_cast<T*>(field), ctx);
  }
  void Copy(const void* from, void* to, CopyContext& ctx) const override {
    FieldTraits<T>::Copy(*static_cast<const T*>(from), *static_cast<T*>(to), ctx);
  }
};

template <class T>
const FieldType& FieldTypeOf() {
  static const FieldTypeImpl<T> type;
  return type;
}

using MethodFn = std::function<void(const Value& argument)>;

// Visits a component's authored fields and named operations.
class Reflector {
 public:
  virtual ~Reflector() = default;

  template <class T>
  void Field(std::string_view name, T& value) {
    OnField(name, &value, FieldTypeOf<T>());
  }
  void Method(std::string_view name, std::function<void()> fn) {
    OnMethod(name, [fn = std::move(fn)](const Value&) { fn(); });
  }
  template <class A>
  void Method(std::string_view name, std::function<void(A)> fn) {
    OnMethod(name, [fn = std::move(fn)](const Value& v) { fn(ValueAs<std::decay_t<A>>(v)); });
  }

 protected:
  virtual void OnField(std::string_view, void*, const FieldType&) {}
  virtual void OnMethod(std::string_view, const MethodFn&) {}
};

// Reads the children of `node` into the fields that `reflect` visits; unknown children are errors.
bool ReadFields(const FieldNode& node, const std::function<void(Reflector&)>& reflect,
                LoadContext& ctx);
// Copies the fields of `from` into `to` (two instances of the same type).
void CopyFields(const std::function<void(Reflector&)>& reflectFrom,
                const std::function<void(Reflector&)>& reflectTo, CopyContext& ctx);
// Finds a named operation of a component; empty when it has none of that name.
MethodFn FindMethod(Component& component, std::string_view name);

// Types that a field may hold by resource path ("res" attribute): areas specialise
// ResourceTraits<T> with `static std::shared_ptr<T> Load(std::string_view path)`.
template <class T>
struct ResourceTraits;

// Enumerations may be authored by member name when EnumNames<E> is specialised with
// `static constexpr std::string_view names[] = {...}` in declaration order from 0.
template <class E>
struct EnumNames;

namespace detail {
bool ParseBool(const FieldNode& n, bool& out, LoadContext& ctx);
bool ParseLong(const FieldNode& n, long long& out, LoadContext& ctx);
bool ParseDouble(const FieldNode& n, double& out, LoadContext& ctx);
bool ParseFloats(const FieldNode& n, float* out, int count, LoadContext& ctx);
bool ParseColor(const FieldNode& n, Color& out, LoadContext& ctx);
GameObject* ReadObjectReference(const FieldNode& n, LoadContext& ctx, bool& ok);
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};
template <class T, class = void>
struct HasReflect : std::false_type {};
template <class T>
struct HasReflect<T, std::void_t<decltype(std::declval<T&>().Reflect(std::declval<Reflector&>()))>>
    : std::true_type {};
}  // namespace detail

template <>
struct FieldTraits<bool> {
  static bool Read(const FieldNode& n, bool& v, LoadContext& c) { return detail::ParseBool(n, v, c); }
  static void Copy(const bool& a, bool& b, CopyContext&) { b = a; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static bool Read(const FieldNode& n, T& v, LoadContext& c) {
    long long x;
    if (!detail::ParseLong(n, x, c)) return false;
    if (!std::in_range<T>(x)) {
      c.Error(n, "number out of range");
      return false;
    }
    v = static_cast<T>(x);
    return true;
  }
  static void Copy(const T& a, T& b, CopyContext&) { b = a; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
  static bool Read(const FieldNode& n, T& v, LoadContext& c) {
    double x;
    if (!detail::ParseDouble(n, x, c)) return false;
    if (!(std::fabs(x) <= std::numeric_limits<T>::max())) {
      c.Error(n, "expected a finite number in range");
      return false;
    }
    v = static_cast<T>(x);
    return true;
  }
  static void Copy(const T& a, T& b, CopyContext&) { b = a; }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool Read(const FieldNode& n, E& v, LoadContext& c) {
    if constexpr (detail::HasEnumNames<E>::value) {
      int i = 0;
      for (std::string_view name : EnumNames<E>::names) {
        if (name == n.text) {
          v = static_cast<E>(i);
          return true;
        }
        ++i;
      }
    }
    long long x;
    if (!detail::ParseLong(n, x, c)) return false;
    bool inRange = std::in_range<std::underlying_type_t<E>>(x);
    if constexpr (detail::HasEnumNames<E>::value)
      inRange = x >= 0 && x < static_cast<long long>(std::size(EnumNames<E>::names));
    if (!inRange) {
      c.Error(n, "no such value");
      return false;
    }
    v = static_cast<E>(x);
    return true;
  }
  static void Copy(const E& a, E& b, CopyContext&) { b = a; }
};

template <>
struct FieldTraits<std::string> {
  static bool Read(const FieldNode& n, std::string& v, LoadContext&) {
    v = n.text;
    return true;
  }
  static void Copy(const std::string& a, std::string& b, CopyContext&) { b = a; }
};

template <>
struct FieldTraits<Vector2> {
  static bool Read(const FieldNode& n, Vector2& v, LoadContext& c) { return detail::ParseFloats(n, &v.x, 2, c); }
  static void Copy(const Vector2& a, Vector2& b, CopyContext&) { b = a; }
};
template <>
struct FieldTraits<Vector3> {
  static bool Read(const FieldNode& n, Vector3& v, LoadContext& c) { return detail::ParseFloats(n, &v.x, 3, c); }
  static void Copy(const Vector3& a, Vector3& b, CopyContext&) { b = a; }
};
template <>
struct FieldTraits<Vector4> {
  static bool Read(const FieldNode& n, Vector4& v, LoadContext& c) { return detail::ParseFloats(n, &v.x, 4, c); }
  static void Copy(const Vector4& a, Vector4& b, CopyContext&) { b = a; }
};
template <>
struct FieldTraits<Rect> {
  static bool Read(const FieldNode& n, Rect& v, LoadContext& c) { return detail::ParseFloats(n, &v.x, 4, c); }
  static void Copy(const Rect& a, Rect& b, CopyContext&) { b = a; }
};
template <>
struct FieldTraits<Color> {
  static bool Read(const FieldNode& n, Color& v, LoadContext& c) { return detail::ParseColor(n, v, c); }
  static void Copy(const Color& a, Color& b, CopyContext&) { b = a; }
};

// A reference to an object of the same file (ref="path") or to a template (res="path").
template <>
struct FieldTraits<Handle<GameObject>> {
  static bool Read(const FieldNode& n, Handle<GameObject>& v, LoadContext& c) {
    bool ok = true;
    v = detail::ReadObjectReference(n, c, ok);
    return ok;
  }
  static void Copy(const Handle<GameObject>& a, Handle<GameObject>& b, CopyContext& c) {
    b = static_cast<GameObject*>(c.Remap(a.Get()));
  }
};

// A reference to a component: the component of that type on the referenced object.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static bool Read(const FieldNode& n, Handle<C>& v, LoadContext& c) {
    bool ok = true;
    GameObject* go = detail::ReadObjectReference(n, c, ok);
    if (!ok) return false;
    if (!go) {
      v = nullptr;
      return true;
    }
    C* comp = go->GetComponent<C>();
    if (!comp) {
      c.Error(n, "object '" + go->name() + "' has no component of the field's type");
      return false;
    }
    v = comp;
    return true;
  }
  static void Copy(const Handle<C>& a, Handle<C>& b, CopyContext& c) {
    b = static_cast<C*>(static_cast<Component*>(c.Remap(a.Get())));
  }
};

// A packaged resource by path (res="Sprites/Note0").
template <class T>
struct FieldTraits<std::shared_ptr<T>> {
  static bool Read(const FieldNode& n, std::shared_ptr<T>& v, LoadContext& c) {
    const std::string* res = n.Attribute("res");
    if (!res || res->empty()) {
      v.reset();
      return true;
    }
    v = ResourceTraits<T>::Load(*res);
    if (!v) {
      c.Error(n, "resource not found: " + *res);
      return false;
    }
    return true;
  }
  static void Copy(const std::shared_ptr<T>& a, std::shared_ptr<T>& b, CopyContext&) { b = a; }
};

// A list: one <item> child per element. An item that cannot be read keeps its place (with what
// of it could be read), since lists are often indexed by position: pool slots, lanes, badges.
template <class T>
struct FieldTraits<std::vector<T>> {
  static bool Read(const FieldNode& n, std::vector<T>& v, LoadContext& c) {
    v.clear();
    bool ok = true;
    for (const FieldNode& item : n.children) {
      if (item.name != "item") {
        c.Error(item, "a list holds <item> elements");
        ok = false;
        continue;
      }
      T value{};
      if (!FieldTraits<T>::Read(item, value, c)) ok = false;
      v.push_back(std::move(value));
    }
    return ok;
  }
  static void Copy(const std::vector<T>& a, std::vector<T>& b, CopyContext& c) {
    b.clear();
    b.reserve(a.size());
    for (const T& x : a) {
      T y{};
      FieldTraits<T>::Copy(x, y, c);
      b.push_back(std::move(y));
    }
  }
};

// A plain record with its own Reflect(): its fields as child elements.
template <class T>
struct FieldTraits<T, std::enable_if_t<detail::HasReflect<T>::value && !std::is_base_of_v<Component, T>>> {
  static bool Read(const FieldNode& n, T& v, LoadContext& c) {
    return ReadFields(n, [&v](Reflector& r) { v.Reflect(r); }, c);
  }
  static void Copy(const T& a, T& b, CopyContext& c) {
    T& src = const_cast<T&>(a);
    CopyFields([&src](Reflector& r) { src.Reflect(r); }, [&b](Reflector& r) { b.Reflect(r); }, c);
  }
};

}  // namespace Engine
