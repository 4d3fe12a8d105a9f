// Text input: selection by click, typed text through the event system, and clipping to the
// content type and character limit.
#include "engine/InputField.h"

#include "engine/EventSystem.h"
#include "engine/Text.h"
#include "engine/TypeRegistry.h"

namespace Engine::UI {

// Keeps one line of text and decides which typed characters may enter it. Text from SetText and
// OnTextInput passes through Filter into text_, and Show then copies text_ to the label and
// enables the placeholder only while the text is empty. A click sets focused_, without which typed
// text and edit keys are ignored, and OnDeselect clears it and reports the final text. SetText
// raises no event; typing and Backspace raise onValueChanged when the text changes.
ENGINE_REGISTER_COMPONENT(InputField);

namespace {
// Code points of UTF-8 text, kept whole.
std::vector<std::string> CodePoints(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xC3 starts two bytes, 0xE2 three. A byte that fits no
    // pattern counts as one, so the loop always moves on.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end keeps only the bytes that are there.
    if (i + n > s.size()) n = s.size() - i;
    out.push_back(s.substr(i, n));
    i += n;
  }
  return out;
}
}  // namespace

std::string InputField::Filter(const std::string& value) const {
  std::string out;
  int count = 0;
  bool dot = false;
  for (const std::string& cp : CodePoints(value)) {
    if (cp == "\n" || cp == "\r") continue;  // one line
    if (contentType != ContentType::Standard) {
      char c = cp[0];
      bool digit = cp.size() == 1 && c >= '0' && c <= '9';
      // A minus passes only while nothing has been kept yet, so "-5-3" becomes "-53".
      bool sign = cp.size() == 1 && c == '-' && out.empty();
      bool point = contentType == ContentType::DecimalNumber && cp.size() == 1 && c == '.' && !dot;
      if (!digit && !sign && !point) continue;
      dot = dot || point;
    }
    // The limit counts kept code points, not bytes, and zero or less means no limit.
    if (characterLimit > 0 && count >= characterLimit) break;
    out += cp;
    ++count;
  }
  return out;
}

void InputField::SetText(const std::string& value) {
  text_ = Filter(value);
  Show();
}

void InputField::Show() {
  if (UI::Text* t = textComponent.Get()) t->text = text_;
  if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::Start() { Show(); }

void InputField::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  focused_ = true;
  EventSystem::Get().SetSelected(gameObject());
}

void InputField::OnTextInput(const std::string& typed) {
  if (!focused_ || !IsInteractable()) return;
  // The old text is filtered again with the new, so that an earlier point, a leading minus and the
  // limit count against what is typed.
  std::string next = Filter(text_ + typed);
  if (next == text_) return;
  text_ = next;
  Show();
  onValueChanged.Invoke(Value(text_));
}

void InputField::OnEditKey(Key key) {
  if (!focused_) return;
  if (key == Key::Backspace) {
    auto cps = CodePoints(text_);
    if (cps.empty()) return;
    // Removes all bytes of the last code point, so a two-byte letter goes in one key press.
    text_.resize(text_.size() - cps.back().size());
    Show();
    onValueChanged.Invoke(Value(text_));
  } else if (key == Key::Return || key == Key::Escape) {
    EventSystem::Get().SetSelected(nullptr);  // ends the edit through OnDeselect
  }
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before the event, so a second deselect during the callback returns early and the end
  // is reported once.
  focused_ = false;
  onEndEdit.Invoke(Value(text_));
}

void InputField::Reflect(Reflector& r) {
  Selectable::Reflect(r);
  r.Field("text", text_);
  r.Field("textComponent", textComponent);
  r.Field("placeholder", placeholder);
  r.Field("contentType", contentType);
  r.Field("characterLimit", characterLimit);
  r.Field("onValueChanged", onValueChanged);
  r.Field("onEndEdit", onEndEdit);
}

}  // namespace Engine::UI
