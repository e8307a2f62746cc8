/*
 * Keeps the embedded files in a flat list that find() and subTree() scan from the front; a subtree
 * copies only views, not file contents.
 */
#include "file_tree.hpp"

#include <stdexcept>
#include <utility>

namespace tarnelo {

FileTree::FileTree(std::vector<EmbeddedFile> files) : files_(std::move(files)) {}

FileTree FileTree::subTree(std::string_view folder) const {
  // The slash keeps "web" from also matching "website/a.html"; "web/index.html" becomes
  // "index.html".
  const std::string prefix = std::string(folder) + "/";
  std::vector<EmbeddedFile> inside;
  for (const EmbeddedFile& file : files_) {
    if (file.path.substr(0, prefix.size()) == prefix) {
      inside.push_back({file.path.substr(prefix.size()), file.bytes});
    }
  }
  if (inside.empty()) {
    throw std::runtime_error("open " + std::string(folder) +
                             ": no such folder in the compiled-in files");
  }
  return FileTree(std::move(inside));
}

const EmbeddedFile* FileTree::find(std::string_view path) const {
  for (const EmbeddedFile& file : files_) {
    if (file.path == path) return &file;
  }
  return nullptr;
}

}  // namespace tarnelo
