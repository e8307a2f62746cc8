// Serves the files of a compiled-in tree: folder indexes, ranges, and nothing that changes.
#pragma once

#include <string_view>

#include "file_tree.hpp"
#include "reply.hpp"

namespace tarnelo {

struct FileRequest {
  std::string_view method;
  std::string_view path;  // decoded and clean, beginning with "/"
  std::string_view range;
  bool hasIfRange = false;
};

class StaticFiles {
 public:
  explicit StaticFiles(FileTree root);
  Reply serve(const FileRequest& request) const;

 private:
  FileTree root_;
};

}  // namespace tarnelo
