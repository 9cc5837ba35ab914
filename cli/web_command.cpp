// `stripectl web`: the configurator's page served to this machine's own browser, for a
// machine with no web server. Only localhost: the page programs readers, and another machine
// has its own.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "cli/commands.h"
#include "cli/option_checks.h"
#include "cli/stops.h"
#include "core/path_text.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// A port of its own, so that the page's origin (and the browser's permission to use the
// reader, which is the origin's) stays the same from one run to the next.
constexpr int kDefaultPort = 8731;

struct WebOptions {
  int Port = kDefaultPort;
  std::string From;
};

// Whether a request names this server as the browser reached it: a page of another name
// resolved to this machine (DNS rebinding) is no page of ours.
bool AddressedHere(const httplib::Request& request, int port) {
  const std::string host = request.get_header_value("Host");
  const std::string suffix = ":" + std::to_string(port);
  return host == "localhost" + suffix || host == "127.0.0.1" + suffix;
}

Outcome Serve(Session& session, const WebOptions& options) {
  const std::filesystem::path folder =
      options.From.empty() ? session.Context.PagesFolder : PathFromText(options.From);
  if (session.Files.Kind(folder / "stripeprog.html") != PathKind::File) {
    return Failure{kExitFailed, Fill(Tr("no page to serve in {1} (stripeprog.html is not there)"),
                                     {ShownPath(folder)})};
  }
  httplib::Server server;
  // Each file goes out at once: with Nagle's wait on a small response, the browser's delayed
  // acknowledgement holds every file of the page some 40 ms.
  server.set_tcp_nodelay(true);
  server.set_file_extension_and_mimetype_mapping("wasm", "application/wasm");
  server.set_file_extension_and_mimetype_mapping("js", "text/javascript");
  server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
  if (!server.set_mount_point("/", folder.string())) {
    return Failure{kExitFailed, Fill(Tr("no page to serve in {1}"), {ShownPath(folder)})};
  }
  int port = options.Port;
  // The page fetches nothing but its own files once loaded, and runs no script of another's.
  server.set_post_routing_handler([](const httplib::Request&, httplib::Response& response) {
    response.set_header("Content-Security-Policy",
                        "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
                        "style-src 'self' 'unsafe-inline'; connect-src 'self'; "
                        "frame-ancestors 'none'");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Cache-Control", "no-cache");
  });
  server.set_pre_routing_handler(
      [&port](const httplib::Request& request, httplib::Response& response) {
        if (AddressedHere(request, port)) {
          // Sent from this machine to itself, a file gains nothing by being compressed, and
          // brotli takes a tenth of a second over the page's script at every load. The server's
          // own request, which it hands here as const, is its to change.
          const_cast<httplib::Request&>(request).headers.erase("Accept-Encoding");
          return httplib::Server::HandlerResponse::Unhandled;
        }
        response.status = 421;
        return httplib::Server::HandlerResponse::Handled;
      });
  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    return Failure{kExitFailed, Fill(Tr("cannot serve on localhost port {1}: it is taken, or "
                                        "not this user's to take"),
                                     {std::to_string(options.Port)})};
  }
  const std::string url = "http://localhost:" + std::to_string(port) + "/stripeprog.html";
  if (session.Output.Json()) {
    session.Output.Event({{"event", "serving"}, {"url", url}, {"folder", ShownPath(folder)}});
  } else {
    session.Output.Out(Fill(Tr("The configurator's page is at {1} (Ctrl+C ends)"), {url}));
  }
  const std::atomic<bool>& stop = CatchStops(session.Context);
  std::jthread watch([&](std::stop_token ending) {
    while (!stop && !ending.stop_requested()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    server.stop();
  });
  server.listen_after_bind();
  watch.request_stop();
  return kExitOk;
}

CommandRun DefineWeb(CLI::App& command) {
  auto options = std::make_shared<WebOptions>();
  command
      .add_option("--port", options->Port,
                  Fill(Tr("Port on localhost (default {1}; 0 for any free one)"),
                       {std::to_string(kDefaultPort)}))
      ->check(CLI::Range(0, 65535))
      ->type_name(Tr("PORT"));
  command
      .add_option("--from", options->From,
                  Tr("Folder of the page to serve (default: the one installed)"))
      ->check(CLI::ExistingDirectory)
      ->type_name(Tr("FOLDER"));
  return [options](Session& session) { return Serve(session, *options); };
}

}  // namespace

const CommandRow& WebCommand() {
  static const CommandRow row{
      "web",
      Marked("Serves the configurator's page to this machine's browser (Chrome or Edge), on "
             "localhost only, until Ctrl+C or SIGTERM."),
      Marked("One JSON object when it serves, with its address"), DefineWeb};
  return row;
}

}  // namespace stripe::cli
