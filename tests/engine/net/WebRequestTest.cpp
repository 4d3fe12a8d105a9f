// Web requests against an in-process server on 127.0.0.1: what counts as success and as each
// kind of failure, the real-time limit while the game is paused, and completion on a later frame.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <httplib.h>

#include "engine/Time.h"
#include "engine/UriEscape.h"
#include "engine/WebRequest.h"
#include "support/Harness.h"
#include "support/PromoServer.h"

namespace {

using Engine::WebRequest;
using Result = WebRequest::Result;

// A small HTTP server on its own thread, with one route for each outcome the tests need. The
// constructor registers the handlers, binds a port and returns only once the server is running, so
// a test can request a Url straight away. The destructor lets stalled handlers go before it stops
// the server and joins the thread.
class LocalServer {
 public:
  LocalServer() {
    server.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("hello", "text/plain");
    });
    server.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
      r.status = 404;
      r.set_content("<html>no</html>", "text/html");
    });
    server.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("<html>oops</html>", "text/html");
    });
    // 64 KiB is four times the 16 KiB limit set in the table test, so this body ends as TooLarge.
    server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(64 * 1024, 'x'), "text/plain");
    });
    server.Get("/to-ftp", [](const httplib::Request&, httplib::Response& r) {
      r.set_redirect("ftp://127.0.0.1/secret");
    });
    server.Get("/to-ok",
               [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
    // Holds its answer back until the destructor sets stop, or for ten seconds at most. The
    // predicate covers spurious wakeups, and also a stop that was set before the wait began.
    server.Get("/stall", [this](const httplib::Request&, httplib::Response& r) {
      std::unique_lock<std::mutex> lock(mutex);
      released.wait_for(lock, std::chrono::seconds(10), [this] { return stop; });
      r.set_content("late", "text/plain");
    });
    // Answers with the path as the server decoded it, a bar and the X-Probe header, so one body
    // shows that both arrived.
    server.Get(R"(/echo/(.*))", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content(q.path + "|" + q.get_header_value("X-Probe"), "text/plain");
    });
    server.Post("/post", [](const httplib::Request& q, httplib::Response& r) {
      r.set_content("got " + q.body, "text/plain");
    });
    // The system picks a free port here, before the thread starts, so port is already settled when
    // Url first reads it.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalServer() {
    {
      // The waiting handler tests stop under this mutex. Without the lock it could read false,
      // miss the notification and sleep out its ten seconds, holding up the join below.
      std::lock_guard<std::mutex> lock(mutex);
      stop = true;
    }
    released.notify_all();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  bool stop = false;
};

// Steps the engine until the request is done, since completion comes with a frame and not by
// itself. The expectation does not end the test on failure, so the caller may then get an
// unfinished request. The local pointer keeps the request alive meanwhile, because dropping it
// would abort it.
std::shared_ptr<WebRequest> Fetch(Support::Harness& h, const std::string& url,
                                  Engine::WebRequestOptions options = {}) {
  auto request = WebRequest::Send(url, std::move(options));
  EXPECT_TRUE(Support::StepUntil(h, [&] { return request->IsDone(); })) << url;
  return request;
}

TEST(WebRequest, StatusesBodiesRedirectsAndRefusalsEachEndAsTheirKind) {
  LocalServer server;  // outlives the engine, whose open connections it would wait for
  Support::Harness h;
  struct Row {
    std::string url;
    Result result;
    std::string body;
  };
  const std::vector<Row> rows = {
      {server.Url("/ok"), Result::Success, "hello"},
      {server.Url("/to-ok"), Result::Success, "hello"},
      // An error page is a failure, and its text is not handed on as the answer.
      {server.Url("/missing"), Result::HttpError, ""},
      {server.Url("/broken"), Result::HttpError, ""},
      {server.Url("/big"), Result::TooLarge, ""},
      {server.Url("/to-ftp"), Result::Refused, ""},
      {"http://127.0.0.1:" + std::to_string(Support::ClosedPort()) + "/x", Result::ConnectionError,
       ""},
      {"file:///etc/passwd", Result::Refused, ""},
      {"ftp://127.0.0.1/x", Result::Refused, ""},
  };
  for (const Row& row : rows) {
    Engine::WebRequestOptions options;
    // Applies to every row: "hello" fits easily, and only /big goes over.
    options.maxBodyBytes = 16 * 1024;
    auto request = Fetch(h, row.url, options);
    // Comparing names instead of enum values makes a failed row readable.
    EXPECT_EQ(WebRequest::ResultName(request->GetResult()), WebRequest::ResultName(row.result))
        << row.url;
    EXPECT_EQ(request->Text(), row.body) << row.url;
    // The error has to quote the address that was asked for, so the /to-ftp row expects its http
    // address, not the redirect's target.
    if (row.result != Result::Success) {
      EXPECT_NE(request->Error().find(row.url), std::string::npos) << request->Error();
    }
  }
}

TEST(WebRequest, TheTimeLimitCountsRealTimeSoItEndsWhileTheGameIsPaused) {
  LocalServer server;  // outlives the engine, whose open connections it would wait for
  Support::Harness h;
  // At scale zero game time stands still, so a limit counted in game time would never run out.
  Engine::Time::SetTimeScale(0);
  Engine::WebRequestOptions options;
  options.timeoutSeconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  auto request = Fetch(h, server.Url("/stall"), options);
  // The scale is global, so it goes back to 1 before the checks.
  Engine::Time::SetTimeScale(1);
  EXPECT_EQ(request->GetResult(), Result::TimedOut);
  // Five seconds lies between the 0.3 second limit and the ten second stall, so a request that
  // waited for the server's answer would fail here.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST(WebRequest, CompletesOnALaterFrameNeverInsideTheCall) {
  Support::Harness h;
  int completions = 0;
  auto refused = WebRequest::Send("javascript:alert(1)");
  // Adding the handler after Send is early enough even for an address refused at once, because
  // completion waits for the next step.
  refused->completed.Add([&] { ++completions; });
  EXPECT_FALSE(refused->IsDone());
  // The result can already be read while IsDone is still false.
  EXPECT_EQ(refused->GetResult(), Result::Refused);
  h.Step();
  EXPECT_TRUE(refused->IsDone());
  EXPECT_EQ(completions, 1);
}

TEST(WebRequest, PostsItsBodyAndSendsHeaders) {
  LocalServer server;  // outlives the engine, whose open connections it would wait for
  Support::Harness h;
  Engine::WebRequestOptions post;
  post.method = "POST";
  post.body = "{\"a\":1}";
  EXPECT_EQ(Fetch(h, server.Url("/post"), post)->Text(), "got {\"a\":1}");
  Engine::WebRequestOptions get;
  get.headers = {{"X-Probe", "yes"}};
  // An escaped path arrives as the path it was, spaces and "#" included.
  auto echoed = Fetch(h, server.Url(Engine::EscapeUriPath("/echo/my icon #1.png")), get);
  // The "#" travels as %23; a bare one would begin a fragment and cut the path short.
  EXPECT_EQ(echoed->Text(), "/echo/my icon #1.png|yes");
}

TEST(WebRequest, DroppingARequestAbortsItAndAbortCompletesIt) {
  LocalServer server;  // outlives the engine, whose open connections it would wait for
  Support::Harness h;
  auto request = WebRequest::Send(server.Url("/stall"));
  h.Step();
  request->Abort();
  // Abort completes the request inside the call, with no further step.
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->GetResult(), Result::Aborted);
  WebRequest::Send(server.Url("/stall"));  // dropped at once: nothing may be left running
  h.Step(3);
}

TEST(UriEscape, PathsKeepTheirFoldersComponentsDoNotAndDotSegmentsAreFound) {
  EXPECT_EQ(Engine::EscapeUriPath("/icons/Drum Rush.png"), "/icons/Drum%20Rush.png");
  EXPECT_EQ(Engine::EscapeUriPath("/a?b#c/%"), "/a%3Fb%23c/%25");
  // One two-byte UTF-8 character: each byte is escaped separately.
  EXPECT_EQ(Engine::EscapeUriPath("/\xC3\xA9"), "/%C3%A9");
  EXPECT_EQ(Engine::EscapeUriComponent("promo/a b.png"), "promo%2Fa%20b.png");
  // A backslash separates segments just as a slash does.
  for (const char* path : {"../x", "a/../b", "a/..", "./a", "a\\..\\b", ".."})
    EXPECT_TRUE(Engine::HasDotSegment(path)) << path;
  // Dots count only when "." or ".." is the whole segment, so "a..b" and "..." pass.
  for (const char* path : {"a/b.png", "a..b/c", "...", "/icons/x.png"})
    EXPECT_FALSE(Engine::HasDotSegment(path)) << path;
}

}  // namespace
