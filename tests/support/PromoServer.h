// The reference promotion server (tools/promo-server) run for a test on 127.0.0.1, with its
// request counts and fault switches; and stepping the engine until a request has come back.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "support/Harness.h"

namespace Support {

class PromoServer {
 public:
  // Starts the server on a free port and waits until it listens; `arguments` go to its command.
  explicit PromoServer(const std::string& arguments = "");
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  bool Running() const { return port_ > 0; }
  int Port() const { return port_; }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // A --services file naming every service of this server.
  std::string SettingsXml() const;

  // Requests the server has had for a path ("/android/ads.json").
  int Count(const std::string& path) const;
  // Switches a fault for a path prefix ("500", "stall", "html", ... or "off").
  void Fault(const std::string& pathPrefix, const std::string& mode) const;
  // Replaces the database's promotion node (JSON text; "null" removes it).
  void Node(const std::string& json) const;
  // Queues a push message (JSON object text).
  void Push(const std::string& json) const;
  // Clears counts and faults, and puts the default node back.
  void Reset() const;
  // Stops the server, so that its port refuses connections.
  void Stop();

 private:
  std::string Post(const std::string& path, const std::string& body) const;
  TempDir dir_;
  int pid_ = -1;
  int port_ = 0;
};

// One answer of a test's own on 127.0.0.1 for every GET of a path pattern, changeable between
// requests. Connections are closed after each answer, so none is left for the engine to hold.
class TextServer {
 public:
  TextServer(const std::string& pathPattern, std::string contentType);
  ~TextServer();
  TextServer(const TextServer&) = delete;
  TextServer& operator=(const TextServer&) = delete;
  void Answer(std::string text);
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  struct State;
  std::unique_ptr<State> state_;
  int port_ = 0;
};

// Steps frames (sleeping a little between them, so the sockets move) until `done` holds or
// `wallSeconds` of real time have passed; false on the time limit.
bool StepUntil(Harness& h, const std::function<bool()>& done, double wallSeconds = 10);

// A port on 127.0.0.1 that nothing listens on.
int ClosedPort();

}  // namespace Support
