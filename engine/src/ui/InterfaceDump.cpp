// The screen as data: world boxes, then each root canvas in drawing order with its elements in
// tree order, as JSON for scripts and tests.
#include "engine/InterfaceDump.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "UiRaycast.h"
#include "engine/BoxCollider2D.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventHandlers.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/ScreenBounds.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Toggle.h"

namespace Engine {
namespace {

struct DumpState : Runtime::Service {
  InterfaceDump::PopupLister popups;
};

bool Overlaps(const Rect& a, const Rect& b) {
  return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A tap here reaches something: the nearest handler of a press, click or drag up the tree.
bool ReachesHandler(GameObject* object) {
  return EventSystem::GetEventHandler<IPointerDownHandler>(object) ||
         EventSystem::GetEventHandler<IPointerClickHandler>(object) ||
         EventSystem::GetEventHandler<IBeginDragHandler>(object);
}

std::string DrawnText(UI::Text& label) {
  std::string out;
  const auto& lines = label.Lines();
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    for (const UI::Text::Run& run : lines[i].runs) out += run.text;
  }
  return out;
}

bool Shows(const UI::Graphic& graphic) {
  return graphic.IsActiveAndEnabled() && graphic.DrawColor().a > 0;
}

// The visible labels of a widget and its children, joined by spaces.
std::string LabelsOf(const GameObject& widget) {
  std::string out;
  for (UI::Text* label : widget.GetComponentsInChildren<UI::Text>()) {
    if (!Shows(*label)) continue;
    const std::string text = DrawnText(*label);
    if (text.empty()) continue;
    if (!out.empty()) out += ' ';
    out += text;
  }
  return out;
}

std::string SpriteName(const std::shared_ptr<Sprite>& sprite) {
  return sprite ? sprite->name() : std::string();
}

// Pixels with y up to window pixels from the top-left corner, y down.
Rect ToWindow(const Rect& r) {
  return {r.x, static_cast<float>(Screen::Height()) - r.yMax(), r.width, r.height};
}

// The box on the screen, or none when nothing of it is on the screen or inside its masks.
std::optional<Rect> VisibleBox(const GameObject& object, const UI::Graphic* graphic) {
  const std::optional<Rect> box = ScreenBounds::Of(&object);
  if (!box || box->width <= 0 || box->height <= 0) return std::nullopt;
  if (!Overlaps(*box, ScreenBounds::ScreenRect())) return std::nullopt;
  if (graphic) {
    if (std::optional<Rect> clip = detail::MaskClip(*graphic); clip && !Overlaps(*box, *clip))
      return std::nullopt;
  }
  return box;
}

// The element an interface object shows, if it shows one: the widget it is (an input field,
// a toggle, a button) or, failing that, its label or picture.
std::optional<InterfaceElement> ElementOf(GameObject& object) {
  InterfaceElement e;
  auto* image = object.GetComponent<UI::Image>();
  auto* label = object.GetComponent<UI::Text>();
  const UI::Graphic* graphic = image ? static_cast<const UI::Graphic*>(image) : label;
  if (auto* field = object.GetComponent<UI::InputField>(); field && field->IsActiveAndEnabled()) {
    e.kind = "input";
    e.text = field->GetText();
    e.interactable = field->IsInteractable();
  } else if (auto* toggle = object.GetComponent<UI::Toggle>();
             toggle && toggle->IsActiveAndEnabled()) {
    e.kind = "toggle";
    e.text = LabelsOf(object);
    e.interactable = toggle->IsInteractable();
    e.isOn = toggle->IsOn();
  } else if (auto* button = object.GetComponent<UI::Button>();
             button && button->IsActiveAndEnabled()) {
    e.kind = "button";
    e.text = LabelsOf(object);
    e.interactable = button->IsInteractable();
  } else if (label && Shows(*label)) {
    e.kind = "text";
    e.text = DrawnText(*label);
    if (e.text.empty()) return std::nullopt;
    e.interactable = label->raycastTarget && ReachesHandler(&object);
  } else if (image && Shows(*image)) {
    if (image->type == UI::Image::Type::Filled && image->fillAmount <= 0) return std::nullopt;
    e.kind = "image";
    e.interactable = image->raycastTarget && ReachesHandler(&object);
  } else {
    return std::nullopt;
  }
  if (image) e.sprite = SpriteName(image->sprite);
  const std::optional<Rect> box = VisibleBox(object, graphic);
  if (!box) return std::nullopt;
  e.rect = ToWindow(*box);
  e.path = InterfaceDump::PathOf(object);
  return e;
}

void WalkCanvas(GameObject& object, std::vector<InterfaceElement>& out) {
  if (!object.ActiveInHierarchy()) return;
  if (std::optional<InterfaceElement> e = ElementOf(object)) out.push_back(std::move(*e));
  for (const auto& child : object.Children()) WalkCanvas(*child, out);
}

std::optional<InterfaceElement> ColliderOf(GameObject& object) {
  auto* box = object.GetComponent<BoxCollider2D>();
  if (!box || !box->IsActiveAndEnabled()) return std::nullopt;
  const std::optional<Rect> onScreen = VisibleBox(object, nullptr);
  if (!onScreen) return std::nullopt;
  InterfaceElement e;
  e.path = InterfaceDump::PathOf(object);
  e.kind = "collider";
  e.rect = ToWindow(*onScreen);
  e.interactable = ReachesHandler(&object);
  if (auto* sprite = object.GetComponent<SpriteRenderer>()) e.sprite = SpriteName(sprite->sprite);
  return e;
}

// Window pixels to a hundredth, so that dumps do not differ by float noise.
double Pixels(float v) {
  return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

}  // namespace

void InterfaceDump::SetPopupLister(PopupLister lister) {
  if (auto* r = Runtime::CurrentOrNull()) r->GetService<DumpState>().popups = std::move(lister);
}

std::string InterfaceDump::PathOf(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* g = object.Parent(); g; g = g->Parent()) path = g->name() + "/" + path;
  return path;
}

InterfaceSnapshot InterfaceDump::Take() {
  InterfaceSnapshot s;
  Runtime* runtime = Runtime::CurrentOrNull();
  if (!runtime) return s;
  s.scene = SceneManager::ActiveSceneName();
  s.screenWidth = Screen::Width();
  s.screenHeight = Screen::Height();
  if (const PopupLister& popups = runtime->GetService<DumpState>().popups) s.popups = popups();
  EventSystem& events = EventSystem::Get();
  events.SolveLayouts();
  // The world is drawn first, under every canvas.
  detail::ForEachLoadedObject([&s](GameObject& object) {
    if (!object.ActiveInHierarchy()) return;
    if (std::optional<InterfaceElement> e = ColliderOf(object)) s.elements.push_back(std::move(*e));
  });
  for (Canvas* canvas : events.RootCanvasesInOrder()) WalkCanvas(*canvas->gameObject(), s.elements);
  return s;
}

std::string InterfaceDump::ToJson(const InterfaceSnapshot& snapshot) {
  using Json = nlohmann::ordered_json;
  // Text from the scenes may hold broken UTF-8: it is replaced, never a reason to fail.
  auto dump = [](const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); };
  std::string out = "{\n\"scene\": " + dump(snapshot.scene) + ",\n";
  out += "\"screen\": " + dump(Json::array({snapshot.screenWidth, snapshot.screenHeight})) + ",\n";
  out += "\"popups\": " + dump(snapshot.popups) + ",\n";
  out += "\"elements\": [";
  for (size_t i = 0; i < snapshot.elements.size(); ++i) {
    const InterfaceElement& e = snapshot.elements[i];
    Json j;
    j["path"] = e.path;
    j["kind"] = e.kind;
    j["text"] = e.text;
    j["rect"] = Json::array(
        {Pixels(e.rect.x), Pixels(e.rect.y), Pixels(e.rect.width), Pixels(e.rect.height)});
    j["interactable"] = e.interactable;
    if (e.isOn) j["isOn"] = *e.isOn;
    if (!e.sprite.empty()) j["sprite"] = e.sprite;
    out += (i == 0 ? "\n" : ",\n") + dump(j);
  }
  out += snapshot.elements.empty() ? "]\n}\n" : "\n]\n}\n";
  return out;
}

bool InterfaceDump::Write(const std::string& file) {
  const std::string json = ToJson(Take());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << json;
  out.close();
  if (!out) {
    Log::Error("Interface dump could not be written: " + file);
    return false;
  }
  return true;
}

}  // namespace Engine
