// The reference promotion server as a child process of the test.
#include "support/PromoServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include <httplib.h>

namespace Support {

namespace {

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

PromoServer::PromoServer(const std::string& arguments) {
  const std::string portFile = dir_.File("port");
  // exec replaces the shell with python, so pid_ is the server itself and the signal sent by Stop
  // reaches it directly. `arguments` stays unquoted for the shell to split into words.
  const std::string command = "exec python3 '" GG_TOOLS_DIR
                              "/promo-server/promo_server.py' --quiet --port 0 --port-file '" +
                              portFile + "' " + arguments;
  pid_ = fork();
  if (pid_ == 0) {
    // The server goes with the test, also when the test is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit ends the forked child without running exit handlers or
    // flushing stdio buffers copied from the test.
    _exit(127);
  }
  // When 15 s pass without a port, the constructor still returns, with port_ at 0 and Running()
  // false.
  const double until = Now() + 15;
  while (Now() < until) {
    std::ifstream in(portFile);
    if (in >> port_ && port_ > 0) return;
    port_ = 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

PromoServer::~PromoServer() {
  Stop();
}

void PromoServer::Stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Reaps the child, so no zombie stays behind.
    waitpid(pid_, nullptr, 0);
  }
  // A second call, such as the destructor's after an explicit Stop, then does nothing. port_ is
  // kept, so Url() still names the old address.
  pid_ = -1;
}

std::string PromoServer::SettingsXml() const {
  const std::string base = Url();
  return "<ServiceSettings><moreAppsUrl>" + base + "/more-apps</moreAppsUrl>" +
         "<catalogueApiHost>" + base + "</catalogueApiHost><catalogueResourcesHost>" + base +
         "</catalogueResourcesHost><catalogueAppId>com.zorvan.guitargame</catalogueAppId>" +
         "<storeUrlTemplate>" + base + "/store/{id}</storeUrlTemplate><remoteDatabaseUrl>" + base +
         "</remoteDatabaseUrl><storageUrl>" + base + "</storageUrl><pushUrl>" + base +
         "</pushUrl><pushWaitSeconds>2</pushWaitSeconds><pushRetrySeconds>1</pushRetrySeconds>"
         "</ServiceSettings>";
}

int PromoServer::Count(const std::string& path) const {
  httplib::Client client("127.0.0.1", port_);
  auto answer = client.Get("/_control/stats");
  // -1 means no usable answer, while 0 below means that the path is not listed.
  if (!answer || answer->status != 200) return -1;
  // {"counts": {"/path": n, ...}, ...}: the number after the quoted path.
  const std::string key = "\"" + path + "\": ";
  // The closing quote in the key keeps "/a" from matching "/a/b". With "/a": 3, in the body, stoi
  // reads 3 and stops at the comma.
  const auto at = answer->body.find(key);
  return at == std::string::npos ? 0 : std::stoi(answer->body.substr(at + key.size()));
}

std::string PromoServer::Post(const std::string& path, const std::string& body) const {
  httplib::Client client("127.0.0.1", port_);
  auto answer = client.Post(path.c_str(), body, "application/json");
  return answer ? answer->body : std::string{};
}

void PromoServer::Fault(const std::string& pathPrefix, const std::string& mode) const {
  Post("/_control/fault", "{\"path\": \"" + pathPrefix + "\", \"mode\": \"" + mode + "\"}");
}
void PromoServer::Node(const std::string& json) const {
  Post("/_control/node", json);
}
void PromoServer::Push(const std::string& json) const {
  Post("/_control/push", json);
}
void PromoServer::Reset() const {
  Post("/_control/reset", "{}");
}

struct TextServer::State {
  httplib::Server server;
  std::thread thread;
  std::mutex mutex;
  std::string answer;
};

TextServer::TextServer(const std::string& pathPattern, std::string contentType)
    : state_(std::make_unique<State>()) {
  State& s = *state_;
  s.server.set_keep_alive_max_count(1);
  s.server.Get(pathPattern, [&s, contentType](const httplib::Request&, httplib::Response& r) {
    std::lock_guard<std::mutex> lock(s.mutex);
    r.set_content(s.answer, contentType.c_str());
  });
  // Binding comes before the thread starts, so the port is known here and not handed across
  // threads.
  port_ = s.server.bind_to_any_port("127.0.0.1");
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  while (!s.server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TextServer::~TextServer() {
  // stop() makes listen_after_bind return; without it the join would wait forever.
  state_->server.stop();
  state_->thread.join();
}

void TextServer::Answer(std::string text) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->answer = std::move(text);
}

bool StepUntil(Harness& h, const std::function<bool()>& done, double wallSeconds) {
  const double until = Now() + wallSeconds;
  while (!done()) {
    if (Now() > until) return false;
    h.Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

int ClosedPort() {
  // Bind to a free port and close it again: for a moment nothing else will take it.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, which asks the system to choose one; getsockname then reads back which it
  // was.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

}  // namespace Support
