// The base of components that fetch and parse the maker's catalogue on their own.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "promo/ResponseFormat.h"

namespace Zorvan::Api {

class ZorvanExtension : public Engine::Component {
 public:
  bool IsReady() const { return isReady; }

  virtual void UpdateAsync(ResponseFormat format = ResponseFormat::XML) = 0;
  virtual void ParseXML(const std::string& text) = 0;
  virtual void SaveToPrefs() = 0;

  // The "response" element of the text, or none with the reason in `error`; `document` keeps it.
  static pugi::xml_node getResponseFromXml(const std::string& text, pugi::xml_document& document,
                                           std::string* error = nullptr);

 protected:
  virtual Engine::Routine AsyncUpdate(ResponseFormat format) = 0;

  bool inProgress = false;
  bool isReady = false;
};

}  // namespace Zorvan::Api
