// Base of the scene components that fill themselves from the current language.
#pragma once

#include "engine/Component.h"

namespace Zorvan::Utils::Localization {

class LocalizedResource : public Engine::Component {
 public:
  // Applies the current language again: a language change reaches a component only this way or
  // when it is created anew.
  virtual void ReloadResources() {}
};

}  // namespace Zorvan::Utils::Localization
