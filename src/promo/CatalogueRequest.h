// The one request both catalogue clients make: this application's entry with the promoted list.
#pragma once

#include <string>

#include "engine/Routine.h"

namespace Zorvan::Api {

struct CatalogueAnswer {
  enum class Outcome { Body, NoConnection, TimeOut, Failed };
  Outcome outcome = Outcome::Failed;
  std::string body;  // the XML text, with Body
};

// Requests the catalogue and waits for it, checking once per frame at the end of the frame. The
// time limit counts real time, so it also ends while the game is paused. Every outcome but
// Body is logged here.
Engine::Routine FetchCatalogue(CatalogueAnswer& answer);

// The address asked for; empty when no catalogue host is configured.
std::string CatalogueUrl();

}  // namespace Zorvan::Api
