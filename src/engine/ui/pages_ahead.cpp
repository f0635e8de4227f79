/*
 * One shared list gathers page requests until they are taken, and a shared map keeps the pages
 * last given for each name.
 */
#include "engine/ui/pages_ahead.h"

#include <unordered_map>

#include "engine/assets/fields.h"
#include "engine/base/service.h"

namespace {

struct PagesWanted {
  std::vector<std::string> names;
};

struct PagesNamed {
  std::unordered_map<std::string, std::vector<std::string>> pages;
};

}  // namespace

void WantPagesSoon(const std::vector<std::string>& names) {
  std::vector<std::string>& wanted = Service<PagesWanted>().names;
  wanted.insert(wanted.end(), names.begin(), names.end());
}

// Swapping in an empty list hands each request over once; repeated names are kept.
std::vector<std::string> TakePagesWantedSoon() { return std::exchange(Service<PagesWanted>().names, {}); }

void NamePages(const std::string& name, std::vector<std::string> pages) {
  Service<PagesNamed>().pages[name] = std::move(pages);
}

const std::vector<std::string>& NamedPages(const std::string& name) {
  // Static, so the reference returned for an unknown name stays valid, and the lookup adds no
  // entry.
  static const std::vector<std::string> kNone;
  const auto& named = Service<PagesNamed>().pages;
  const auto found = named.find(name);
  return found == named.end() ? kNone : found->second;
}

void PagesAhead::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(pages);
}

REGISTER_CLASS(PagesAhead);
