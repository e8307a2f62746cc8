#include "router.hpp"

#include <string>
#include <utility>

#include "instance.hpp"
#include "url_path.hpp"

namespace tarnelo {
namespace {

constexpr std::string_view kAppPrefix = "/app";

struct Target {
  std::string_view path;   // raw, still escaped
  std::string_view query;  // with its leading "?", or empty
};

// Splits a request target into path and query. Targets with no path ("*", "host:port") give
// an empty path.
Target splitTarget(std::string_view target) {
  const std::size_t scheme = target.find("://");
  if (target.substr(0, 1) != "/" && scheme != std::string_view::npos) {
    const std::size_t pathStart = target.find_first_of("/?", scheme + 3);
    target = pathStart == std::string_view::npos ? "/" : target.substr(pathStart);
    if (target.front() == '?') return {"/", target};
  }
  if (target.substr(0, 1) != "/") return {};
  const std::size_t question = target.find('?');
  if (question == std::string_view::npos) return {target, {}};
  return {target.substr(0, question), target.substr(question)};
}

}  // namespace

Router::Router(StaticFiles pageFiles) : pageFiles_(std::move(pageFiles)) {}

Reply Router::handle(const Request& request) const {
  const Target target = splitTarget(request.target);
  const auto path = percentDecode(target.path);
  if (!path) return textReply(400, "400 Bad Request");
  if (path->empty()) return redirectReply(303, "/app/");

  const std::string clean = cleanPath(*path);
  if (clean != *path) return redirectReply(301, escapePath(clean) + std::string(target.query));
  if (clean == kInstancePath) return instanceReply();
  if (clean == kAppPrefix) return redirectReply(301, "/app/" + std::string(target.query));
  if (clean.compare(0, kAppPrefix.size() + 1, "/app/") == 0) return servePage(request, clean);
  return redirectReply(303, "/app/");
}

// The page tree's root stands for "/app/": the handler sees the path with "/app" taken off,
// on its own copy of the request.
Reply Router::servePage(const Request& request, std::string_view path) const {
  std::string_view inside = path.substr(kAppPrefix.size());
  if (inside.empty()) inside = "/";
  return pageFiles_.serve({request.method, inside, request.range, request.hasIfRange});
}

}  // namespace tarnelo
