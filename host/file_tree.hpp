// A read-only tree of files compiled into the executable, addressed by slash-separated paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnelo {

struct EmbeddedFile {
  std::string_view path;   // e.g. "web/index.html"
  std::string_view bytes;  // lives in the executable's data for the whole run
};

class FileTree {
 public:
  explicit FileTree(std::vector<EmbeddedFile> files);

  // The files below `folder`, with paths relative to it. Throws std::runtime_error when the
  // tree holds no such folder.
  FileTree subTree(std::string_view folder) const;

  // The file at `path`, or nullptr.
  const EmbeddedFile* find(std::string_view path) const;

 private:
  std::vector<EmbeddedFile> files_;
};

// The files the build compiled in (generated source).
FileTree compiledInFiles();

}  // namespace tarnelo
