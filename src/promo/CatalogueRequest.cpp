// The catalogue request and its time limit.
#include "promo/CatalogueRequest.h"

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/UriEscape.h"
#include "engine/WebRequest.h"
#include "promo/CatalogueResponse.h"
#include "promo/ZorvanApi.h"
#include "savedata/ServiceSettings.h"

namespace Zorvan::Api {

// Builds the catalogue address from the service settings and turns one web request into a
// CatalogueAnswer. FetchCatalogue writes its result through the caller's reference, so that object
// must stay alive until the routine has ended. Without an address the outcome is NoConnection and
// no request is made; otherwise the frame loop can end the wait with TimeOut, or Conclude sorts
// the finished request. The body text is filled in only together with the Body outcome.
std::string CatalogueUrl() {
  const auto& settings = GuitarGame::SaveData::ServiceSettings::Current();
  if (settings.catalogueApiHost.empty()) return {};
  return settings.catalogueApiHost + "/" + ZorvanApi::API_VERSION + "/games/" +
         Engine::EscapeUriComponent(settings.catalogueAppId);
}

namespace {

// What a finished request means for the catalogue, logged.
void Conclude(const Engine::WebRequest& request, CatalogueAnswer& answer) {
  using Result = Engine::WebRequest::Result;
  switch (request.GetResult()) {
    case Result::Success:
      answer.outcome = CatalogueAnswer::Outcome::Body;
      answer.body = request.Text();
      break;
    case Result::ConnectionError:
      Engine::Log::Warning(request.Error());
      Engine::Log::Warning("No connection, loading cached");
      answer.outcome = CatalogueAnswer::Outcome::NoConnection;
      break;
    case Result::TimedOut:
      Engine::Log::Warning(request.Error());
      Engine::Log::Warning("Time out");
      answer.outcome = CatalogueAnswer::Outcome::TimeOut;
      break;
    default:
      // An error page is not a catalogue: its body is never parsed.
      Engine::Log::Error(request.Error());
      answer.outcome = CatalogueAnswer::Outcome::Failed;
      break;
  }
}

}  // namespace

Engine::Routine FetchCatalogue(CatalogueAnswer& answer) {
  const std::string url = CatalogueUrl();
  if (url.empty()) {  // an offline build: nothing to ask
    Engine::Log::Info("No connection, loading cached");
    answer.outcome = CatalogueAnswer::Outcome::NoConnection;
    co_return;
  }
  Engine::WebRequestOptions options;
  options.headers = {{"Accept", "application/xml"}};
  options.maxBodyBytes = CatalogueResponse::MAX_BODY_BYTES;
  // The request gets the same limit as the loop below, so either may end the wait first; the
  // caller sees TimeOut both ways.
  options.timeoutSeconds = ZorvanApi::TIME_OUT_LIMIT;
  std::shared_ptr<Engine::WebRequest> request = Engine::WebRequest::Send(url, options);
  const double start = Engine::Time::RealtimeSinceStartup();
  while (!request->IsDone()) {
    co_await Engine::EndOfFrame();
    // The request may have finished during the frame just waited for, so it is asked again before
    // the clock counts: an answer that has arrived is kept even when the limit has passed.
    if (!request->IsDone() &&
        Engine::Time::RealtimeSinceStartup() - start > ZorvanApi::TIME_OUT_LIMIT) {
      request->Abort();
      Engine::Log::Warning("Time out");
      answer.outcome = CatalogueAnswer::Outcome::TimeOut;
      co_return;
    }
  }
  Conclude(*request, answer);
}

}  // namespace Zorvan::Api
