// The formats the catalogue service can answer in.
#pragma once

namespace Zorvan::Api {

enum class ResponseFormat { XML = 0 };

}  // namespace Zorvan::Api
