// Registration of the push-message component.
#include "promo/FirebaseCloudMessaging.h"

#include "engine/TypeRegistry.h"

namespace Zorvan::FirebaseUtils {

ENGINE_REGISTER_COMPONENT(FirebaseCloudMessaging);

}  // namespace Zorvan::FirebaseUtils
