// An editable one-line text: a click selects it, typed text and Backspace edit it, Return or a
// press elsewhere ends the edit.
#pragma once

#include <string>

#include "engine/PersistentEvent.h"
#include "engine/Selectable.h"

namespace Engine::UI {

class Text;

class InputField : public Selectable, public IPointerClickHandler, public ITextInputHandler {
 public:
  enum class ContentType { Standard, IntegerNumber, DecimalNumber };

  Handle<UI::Text> textComponent;  // shows the text
  Handle<Graphic> placeholder;         // shown while the text is empty
  ContentType contentType = ContentType::Standard;
  int characterLimit = 0;              // 0: none (counted in code points)
  PersistentEvent onValueChanged;      // the new text (a string) after every edit
  PersistentEvent onEndEdit;           // the text when the edit ends

  const std::string& GetText() const { return text_; }
  // Sets the text (clipped to the limit and the content type) without notifying.
  void SetText(const std::string& value);
  bool IsFocused() const { return focused_; }

  void OnPointerClick(PointerEventData& data) override;
  void OnTextInput(const std::string& text) override;
  void OnEditKey(Key key) override;
  void OnDeselect() override;

  void Reflect(Reflector& r) override;

 protected:
  void Start() override;

 private:
  std::string Filter(const std::string& value) const;
  void Show();
  std::string text_;
  bool focused_ = false;
};

}  // namespace Engine::UI

namespace Engine {

template <>
struct EnumNames<UI::InputField::ContentType> {
  static constexpr std::string_view names[] = {"Standard", "IntegerNumber", "DecimalNumber"};
};

}  // namespace Engine
