# Turns one file into a C++ source that compiles it into the executable's file tree.
#
#   cmake -DINPUT=<file> -DTREE_PATH=<path in the tree> -DOUTPUT=<file.cpp> -P embed.cmake
foreach(var INPUT TREE_PATH OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "embed.cmake: ${var} is not set")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
file(SIZE "${INPUT}" size)
# 32 bytes a line keeps the generated file readable and the compiler's lines short.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
string(REGEX REPLACE "(('[^']*',){32})" "\\1\n" bytes "${bytes}")

file(WRITE "${OUTPUT}" "// Generated from ${TREE_PATH} by cmake/embed.cmake: do not edit.
#include \"file_tree.hpp\"

namespace tarnelo {
namespace {
// One extra zero byte, so that an empty file still makes a valid array.
constexpr char kBytes[] = {
${bytes}'\\0'};
}  // namespace

FileTree compiledInFiles() {
  return FileTree({{\"${TREE_PATH}\", std::string_view(kBytes, ${size})}});
}

}  // namespace tarnelo
")
