// The cross-promotion entry of the remote database: the button's title and picture and the
// promoted application.
#pragma once

#include <string>

namespace Engine {
template <class T>
class XmlSchema;
}  // namespace Engine

namespace Zorvan::FirebaseUtils {

struct PromoData {
  std::string name;               // the button's title
  std::string graphicsLink;       // the picture's storage reference, without extension
  std::string graphicsLocalPath;  // the downloaded picture's file name
  std::string storeLink;          // the promoted application's package
  int version = 0;                // 0: no promotion

  static void Schema(Engine::XmlSchema<PromoData>& s);
};

}  // namespace Zorvan::FirebaseUtils
