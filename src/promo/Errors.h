// What can go wrong with the catalogue and the install-reward tracker.
#pragma once

namespace Zorvan::Api {

enum class Errors { ALREDY_INSTALLED = 0, TIME_OUT = 1, XML_PARSE = 2, NOT_READY = 3, UNKNOWN = 4 };

}  // namespace Zorvan::Api
