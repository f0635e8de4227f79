#include "engine/ui/pages_ahead.h"

#include "engine/assets/fields.h"
#include "engine/base/service.h"

namespace {

struct PagesWanted {
  std::vector<std::string> names;
};

}  // namespace

void WantPagesSoon(const std::vector<std::string>& names) {
  std::vector<std::string>& wanted = Service<PagesWanted>().names;
  wanted.insert(wanted.end(), names.begin(), names.end());
}

std::vector<std::string> TakePagesWantedSoon() { return std::exchange(Service<PagesWanted>().names, {}); }

void PagesAhead::Describe(Fields& fields) {
  Component::Describe(fields);
  FIELDS(pages);
}

REGISTER_CLASS(PagesAhead);
