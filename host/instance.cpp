/*
 * Builds and recognises the answer by which a running host identifies itself; the version header
 * must be present but its value is not compared.
 */
#include "instance.hpp"

#include <string>

#include "settings.hpp"

namespace tarnelo {
namespace {

// The trailing space keeps a longer name that merely starts with "Tarnelo" from matching.
constexpr std::string_view kApplication = "Tarnelo ";

}  // namespace

Reply instanceReply() {
  Reply reply = textReply(200, kBanner);
  reply.headers.emplace_back(kInstanceHeader, TARNELO_VERSION);
  return reply;
}

bool isInstanceAnswer(unsigned status, std::string_view instanceHeader, std::string_view body) {
  return status == 200 && !instanceHeader.empty() &&
         body.substr(0, kApplication.size()) == kApplication;
}

}  // namespace tarnelo
