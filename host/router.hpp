// Every request lands on the page, but for the one path where a running host names itself. The
// router answers by path alone, whatever the method.
#pragma once

#include <string_view>

#include "reply.hpp"
#include "static_files.hpp"

namespace tarnelo {

struct Request {
  std::string_view method;
  std::string_view target;  // as sent: origin form "/p?q", absolute form, "*", ...
  std::string_view range;   // the Range header, empty when absent
  bool hasIfRange = false;
};

class Router {
 public:
  explicit Router(StaticFiles pageFiles);
  Reply handle(const Request& request) const;

 private:
  Reply servePage(const Request& request, std::string_view path) const;

  StaticFiles pageFiles_;
};

}  // namespace tarnelo
