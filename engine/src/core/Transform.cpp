// Transforms: world values from the parent chain, re-parenting and sibling order.
#include "engine/Transform.h"

#include <algorithm>

#include "RuntimeState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace Engine {

// Places objects in the hierarchy and in the world. Position, rotation and scale are kept as local
// values; world values are worked out on each call by climbing the parents, so moving a parent
// needs no update of its children. The hierarchy itself lives in the owning child lists of the
// objects and the root list of the scene, which SetParent and SetSiblingIndex rearrange by moving
// ownership. SetParent also tells the lifecycle when the move turns the object on or off.
ENGINE_REGISTER_COMPONENT(Transform);

using detail::GameObjectAccess;

namespace {
// Gives the list that owns go; the cast is there because the scene's root list has to be changed
// through Roots(). An object without a parent needs a scene here, which the sibling methods check
// first.
std::vector<std::unique_ptr<GameObject>>& Siblings(GameObject& go) {
  return go.Parent() ? GameObjectAccess::Children(*go.Parent())
                     : const_cast<std::vector<std::unique_ptr<GameObject>>&>(go.scene()->Roots());
}
}  // namespace

Transform* Transform::Parent() const {
  GameObject* p = gameObject()->Parent();
  return p ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  GameObject& go = *gameObject();
  if (parent == Parent()) return;
  // IsChildOf climbs from the new parent; meeting this object means the move would close a loop,
  // and walks up the parents would never end.
  if (parent && (parent == this || parent->IsChildOf(this))) {
    Log::Error("SetParent: an object cannot become a child of its own child: " + go.name());
    return;
  }
  // These values depend on the parent chain, so they are taken before the object is detached.
  Vector3 worldPos = Position();
  Quaternion worldRot = Rotation();
  Vector3 worldScale = LossyScale();
  bool wasActive = go.ActiveInHierarchy();

  Scene* scene = go.scene();
  auto owned = GameObjectAccess::Detach(go);
  GameObjectAccess::Attach(std::move(owned), parent ? parent->gameObject() : nullptr, scene);

  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // Dividing by the parent's scale undoes LossyScale: world scale 6 under a parent of 2 gives
    // local 3. Where the parent's scale is 0 the world value is kept.
    Vector3 ps = parent ? parent->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }

  // Hooks run only if the move changes whether the object is active, and after its placement is
  // final.
  bool isActive = go.ActiveInHierarchy();
  auto* runtime = Runtime::CurrentOrNull();
  if (runtime && wasActive != isActive) {
    if (isActive) runtime->GetState().lifecycle.Activate(go);
    else runtime->GetState().lifecycle.Deactivate(go);
  }
}

int Transform::ChildCount() const { return static_cast<int>(gameObject()->Children().size()); }

Transform* Transform::GetChild(int index) const {
  const auto& children = gameObject()->Children();
  if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
  return children[index]->transform();
}

// Walks down one name per level. The first child with a matching name is taken, without trying
// later ones of that name; an empty path gives this transform, and a trailing slash is ignored.
Transform* Transform::Find(std::string_view path) const {
  const GameObject* current = gameObject();
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->Children()) {
      if (child->name() == part) {
        next = child.get();
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return current->transform();
}

int Transform::GetSiblingIndex() const {
  GameObject& go = *gameObject();
  if (!go.scene()) return 0;
  auto& siblings = Siblings(go);
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == &go) return static_cast<int>(i);
  }
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  GameObject& go = *gameObject();
  if (!go.scene()) return;
  auto& siblings = Siblings(go);
  int current = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (index == current) return;
  auto owned = std::move(siblings[current]);
  siblings.erase(siblings.begin() + current);
  // The index is the final position: moving A to 2 in A B C D leaves B C D after the erase, then
  // gives B C A D.
  siblings.insert(siblings.begin() + index, std::move(owned));
}

void Transform::SetAsLastSibling() {
  if (!gameObject()->scene()) return;
  SetSiblingIndex(static_cast<int>(Siblings(*gameObject()).size()) - 1);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->Parent()) {
    if (t == ancestor) return true;
  }
  return false;
}

Vector3 Transform::Position() const {
  const Transform* p = Parent();
  return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 position) {
  const Transform* p = Parent();
  localPosition_ = p ? p->InverseTransformPoint(position) : position;
}

Quaternion Transform::Rotation() const {
  const Transform* p = Parent();
  return p ? p->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion rotation) {
  const Transform* p = Parent();
  // Cancels the parent's rotation on the left, so that Rotation() multiplies back to the given
  // value.
  localRotation_ = p ? p->Rotation().Inverse() * rotation : rotation;
}

// Multiplies the scales per axis and ignores rotation, so under a rotated, unevenly scaled parent
// it is only an approximation.
Vector3 Transform::LossyScale() const {
  const Transform* p = Parent();
  return p ? Vector3::Scale(p->LossyScale(), localScale_) : localScale_;
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  const Transform* p = Parent();
  return p ? p->LocalToWorldMatrix() * local : local;
}

void Transform::CopyFrom(const Transform& other) {
  localPosition_ = other.localPosition_;
  localRotation_ = other.localRotation_;
  localScale_ = other.localScale_;
}

}  // namespace Engine
