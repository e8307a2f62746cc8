/*
 * Answers a request for a file in the compiled-in tree. `serve` turns a cleaned path into a tree
 * name, looks it up, and only then considers the range, so a missing name is a 404 whatever range
 * was asked for. `parseRange` decides between the whole file, a 416 and one or more parts, and
 * `partsReply` builds the last of these. Requests change nothing: `serve` is const and the tree is
 * the only state.
 */
#include "static_files.hpp"

#include <string>
#include <utility>

#include "byte_range.hpp"

namespace tarnelo {
namespace {

constexpr std::string_view kIndexName = "index.html";
constexpr std::string_view kMultipartBoundary = "3d6b6a416f9b5a7c0e3f1d2b";

std::string_view contentTypeFor(std::string_view name) {
  const bool html = name.size() >= 5 && name.substr(name.size() - 5) == ".html";
  return html ? "text/html; charset=utf-8" : "application/octet-stream";
}

// Both ends are inclusive and the size is that of the whole file: bytes 2 to 8 of 34 give `bytes
// 2-8/34`.
std::string contentRange(const ByteRange& range, std::size_t size) {
  return "bytes " + std::to_string(range.first) + "-" + std::to_string(range.last) + "/" +
         std::to_string(size);
}

std::string_view slice(std::string_view bytes, const ByteRange& range) {
  return bytes.substr(range.first, range.length());
}

Reply partsReply(const RangeRequest& ranges, std::string_view bytes, std::string_view type) {
  Reply reply;
  reply.status = 206;
  reply.headers.emplace_back("Accept-Ranges", "bytes");
  // A lone part goes out under the file's own type; the multipart wrapping is for two or more.
  if (ranges.parts.size() == 1) {
    reply.headers.emplace_back("Content-Type", std::string(type));
    reply.headers.emplace_back("Content-Range", contentRange(ranges.parts[0], bytes.size()));
    reply.content = slice(bytes, ranges.parts[0]);
    return reply;
  }
  reply.headers.emplace_back("Content-Type",
                             "multipart/byteranges; boundary=" + std::string(kMultipartBoundary));
  for (const ByteRange& part : ranges.parts) {
    reply.text += "\r\n--" + std::string(kMultipartBoundary) +
                  "\r\nContent-Type: " + std::string(type) +
                  "\r\nContent-Range: " + contentRange(part, bytes.size()) + "\r\n\r\n";
    reply.text += slice(bytes, part);
  }
  reply.text += "\r\n--" + std::string(kMultipartBoundary) + "--\r\n";
  return reply;
}

}  // namespace

StaticFiles::StaticFiles(FileTree root) : root_(std::move(root)) {}

Reply StaticFiles::serve(const FileRequest& request) const {
  const std::string_view path = request.path;
  // The index is reached by its folder's name only, so the page has one address.
  if (path.size() >= kIndexName.size() + 1 &&
      path.substr(path.size() - kIndexName.size() - 1) == "/index.html") {
    // Relative, so it leads to the enclosing folder wherever the tree is mounted. This comes
    // before the lookup, so it is sent even when that folder holds no index.
    return redirectReply(301, "./");
  }
  // Tree names have no leading slash: `/` becomes `index.html` and `/sub/` becomes
  // `sub/index.html`.
  std::string name(path.substr(1));
  if (path.back() == '/') name += kIndexName;
  const EmbeddedFile* file = root_.find(name);
  if (file == nullptr) return textReply(404, "404 page not found");

  const std::string_view type = contentTypeFor(name);
  // Ranges are for reads. With no validators to compare, an If-Range never matches.
  const bool read = request.method == "GET" || request.method == "HEAD";
  const RangeRequest ranges = read && !request.hasIfRange && !request.range.empty()
                                  ? parseRange(request.range, file->bytes.size())
                                  : RangeRequest{};
  switch (ranges.kind) {
    case RangeRequest::Kind::kParts:
      return partsReply(ranges, file->bytes, type);
    case RangeRequest::Kind::kUnsatisfiable: {
      Reply reply = textReply(416, "416 requested range not satisfiable");
      reply.headers.emplace_back("Content-Range", "bytes */" + std::to_string(file->bytes.size()));
      return reply;
    }
    case RangeRequest::Kind::kWhole:
      break;
  }
  Reply reply;
  reply.headers.emplace_back("Accept-Ranges", "bytes");
  reply.headers.emplace_back("Content-Type", std::string(type));
  reply.content = file->bytes;
  return reply;
}

}  // namespace tarnelo
