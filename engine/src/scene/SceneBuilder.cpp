// Scene and template files: <object> trees with transforms, <component> elements by type name
// and their authored fields. Objects are made first, fields second, so that references to any
// object of the same file resolve.
#include "SceneBuilder.h"

#include "../core/RuntimeState.h"
#include "engine/Log.h"
#include "engine/Reflection.h"
#include "engine/Resources.h"
#include "engine/TypeRegistry.h"

namespace Engine::detail {
namespace {

// Objects that one file may build, copies of templates included: a few templates placing
// several copies of each other would otherwise multiply into millions of objects.
constexpr std::size_t MAX_OBJECTS_PER_FILE = std::size_t{1} << 16;

// Counts the root too, so an object with two childless children gives 3. BuildObject uses it to
// know the cost of a template before copying it.
std::size_t ObjectsIn(const GameObject& root) {
  std::size_t count = 1;
  for (const auto& child : root.Children()) count += ObjectsIn(*child);
  return count;
}

// What the reading of one file shares: its roots, its object budget and its error count. It refers
// to the roots list of the result being built, so it sees each root once that is added and must
// not outlive the result.
class FileContext : public LoadContext {
 public:
  FileContext(std::string file, std::vector<std::unique_ptr<GameObject>>& roots, bool isTemplate)
      : roots_(roots), isTemplate_(isTemplate) {
    file_ = std::move(file);
  }
  void CountError() { ++errors_; }

  // Takes `count` objects from the file's budget; once it runs out the rest is left out, with
  // one error.
  bool TakeObjects(const FieldNode& at, std::size_t count) {
    // `objects_` stays at or below the maximum, so the subtraction cannot wrap. With 65530 taken,
    // 6 are left and a template of 10 is refused.
    if (!budgetSpent_ && count <= MAX_OBJECTS_PER_FILE - objects_) {
      objects_ += count;
      return true;
    }
    if (!budgetSpent_) {
      // From here on every request is refused, even for one object that would fit, so the file is
      // cut at one point.
      budgetSpent_ = true;
      Error(at, "more than " + std::to_string(MAX_OBJECTS_PER_FILE) +
                    " objects; this one and the rest are left out");
    }
    return false;
  }

  // In a template, paths start below its single root and do not name it; in a scene the first part
  // names a root. "Hud/Score" in a scene finds root Hud and then Score under it, while inside a
  // template with root Hud the path is "Score".
  GameObject* ResolveObject(std::string_view path) override {
    if (isTemplate_) {
      if (roots_.empty()) return nullptr;
      GameObject* root = roots_.front().get();
      if (path.empty() || path == ".") return root;
      Transform* t = root->transform()->Find(path);
      return t ? t->gameObject() : nullptr;
    }
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& root : roots_) {
      if (root->name() != first) continue;
      if (slash == std::string_view::npos) return root.get();
      // Roots may share a name, so if the rest of the path is not under this one the search goes
      // on to the next.
      if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
  }

 private:
  std::vector<std::unique_ptr<GameObject>>& roots_;
  bool isTemplate_;
  std::size_t objects_ = 0;
  bool budgetSpent_ = false;
};

// A component whose fields are read in the second pass. `node` points into the parsed document,
// which must stay alive and unchanged until then.
struct PendingFields {
  Component* component;
  const FieldNode* node;
};

bool ParseVector(const FieldNode& at, const std::string& text, Vector3& out, FileContext& ctx) {
  // Working on a copy of the element lets ParseFloats read an attribute's text and still report
  // the element's own name and line.
  FieldNode tmp = at;
  tmp.text = text;
  return detail::ParseFloats(tmp, &out.x, 3, ctx);
}

// None when the file's object budget is spent.
std::unique_ptr<GameObject> BuildObject(const FieldNode& node, FileContext& ctx,
                                        std::vector<PendingFields>& pending) {
  const std::string* name = node.Attribute("name");
  std::unique_ptr<GameObject> go;
  // An instance of a template: its tree, with this element's name, flags, transform, extra
  // components and children on top.
  if (const std::string* templ = node.Attribute("template")) {
    if (GameObject* prototype = ctx.ResolveTemplate(*templ)) {
      // Charged before cloning, so a copy beyond the budget is never made.
      if (!ctx.TakeObjects(node, ObjectsIn(*prototype))) return nullptr;
      go = CloneDetached(*prototype);
    } else {
      // Not fatal: `go` stays empty, and a plain object is built below in its place, so the
      // element's components and children are still read.
      ctx.Error(node, "template not loaded: " + *templ);
    }
  }
  if (!go && !ctx.TakeObjects(node, 1)) return nullptr;
  Vector3 position, rotation, scale{1, 1, 1};
  if (go) {
    // The template's own values are the starting point, so an attribute left out keeps them: with
    // only position given, rotation and scale stay as in the template.
    position = go->transform()->LocalPosition();
    rotation = go->transform()->LocalEulerAngles();
    scale = go->transform()->LocalScale();
    if (name) go->SetName(*name);
  } else {
    go.reset(GameObjectAccess::NewObject(name ? *name : "GameObject"));
    go->AddComponent<Transform>();
  }
  for (const auto& [key, value] : node.attributes) {
    if (key == "name" || key == "template") continue;
    if (key == "active") {
      if (value != "true" && value != "false") ctx.Error(node, "active is true or false");
      // A value other than "false" leaves the object active, including a wrong one that has just
      // been reported.
      GameObjectAccess::ActiveSelf(*go) = value != "false";
    } else if (key == "position") {
      ParseVector(node, value, position, ctx);
    } else if (key == "rotation") {
      ParseVector(node, value, rotation, ctx);
    } else if (key == "scale") {
      ParseVector(node, value, scale, ctx);
    } else {
      ctx.Error(node, "unknown attribute '" + key + "'");
    }
  }
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalEulerAngles(rotation);
  go->transform()->SetLocalScale(scale);

  for (const FieldNode& child : node.children) {
    if (child.name == "component") {
      const std::string* type = child.Attribute("type");
      if (!type || type->empty()) {
        ctx.Error(child, "component without a type");
        continue;
      }
      // Looked up first so that an unknown name is reported at its line and nothing is added.
      const TypeInfo* info = TypeRegistry::Find(*type);
      if (!info) {
        ctx.Error(child, "unknown component type '" + *type + "'");
        continue;
      }
      Component* c = go->AddComponent(*type);
      if (const std::string* enabled = child.Attribute("enabled")) {
        if (*enabled == "false") c->SetEnabled(false);
        else if (*enabled != "true") ctx.Error(child, "enabled is true or false");
      }
      // Fields wait, because they may refer to objects that come later in the file.
      pending.push_back({c, &child});
    } else if (child.name == "object") {
      // Null means the budget ran out, which TakeObjects has reported, so the child is left out
      // quietly.
      if (auto sub = BuildObject(child, ctx, pending))
        GameObjectAccess::Attach(std::move(sub), go.get(), nullptr);
    } else {
      ctx.Error(child, "expected <object> or <component>");
    }
  }
  return go;
}

}  // namespace

// Builds a file's objects in two passes: BuildObject makes the trees and collects `pending`, then
// ReadFields fills the components. The result carries the trees and the number of errors together,
// so it is for the caller to decide whether a file with errors can be used; a wrong root element
// gives no objects at all.
BuildResult BuildFromNodes(const FieldNode& document, const std::string& fileName, bool isTemplate) {
  BuildResult result;
  FileContext ctx(fileName, result.roots, isTemplate);
  const char* expected = isTemplate ? "template" : "scene";
  if (document.name != expected) {
    ctx.Error(document, std::string("the root element must be <") + expected + ">");
    result.errors = ctx.ErrorCount();
    return result;
  }
  std::vector<PendingFields> pending;
  for (const FieldNode& child : document.children) {
    if (child.name != "object") {
      ctx.Error(child, "expected <object>");
      continue;
    }
    // A root joins the list when its tree is complete. The context looks at the same list, so
    // paths resolve from the second pass on.
    if (auto root = BuildObject(child, ctx, pending)) result.roots.push_back(std::move(root));
  }
  if (isTemplate && result.roots.size() != 1) {
    // Reported, yet the fields are still read so that their errors show up too. LoadTemplate turns
    // the result down by its number of roots.
    ctx.Error(document, "a template holds exactly one <object>");
  }
  for (const PendingFields& p : pending) {
    // The result can be dropped, as each failure has gone through `ctx`; for the same reason the
    // count is taken after this loop.
    ReadFields(*p.node, [c = p.component](Reflector& r) { c->Reflect(r); }, ctx);
  }
  result.errors = ctx.ErrorCount();
  return result;
}

// ReadFile logs its own failures, so just parse errors are logged here, with the file name in
// front since ParseFieldNodes knows only lines.
bool ReadDocument(const std::string& file, FieldNode& document) {
  std::optional<std::string> text = Resources::ReadFile(file, Resources::MAX_TEXT_BYTES);
  if (!text) return false;
  std::string error;
  if (!ParseFieldNodes(*text, document, error)) {
    Log::Error(file + ": " + error);
    return false;
  }
  return true;
}

}  // namespace Engine::detail
