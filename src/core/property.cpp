/*
 * ListedIn has a sample describe its fields and turns their addresses into offsets, which Locate
 * adds to the start of another object of the same class.
 */
#include "core/property.h"

#include <cstdint>

#include "engine/assets/fields.h"

std::vector<Property> Property::ListedIn(Object& sample, std::size_t size) {
  std::vector<Fields::Listed> listing;
  Fields fields(listing);
  sample.Describe(fields);

  // The cast gives the start of the whole object, wherever its Object base lies; Locate measures
  // from the same point.
  const auto start = reinterpret_cast<std::uintptr_t>(dynamic_cast<void*>(&sample));
  std::vector<Property> properties;
  for (const Fields::Listed& field : listing) {
    Property property;
    property.name = field.name;
    property.type = field.type;
    property.declaringType_ = &typeid(sample);
    // An address below the start wraps round to a huge offset, so the one test against `size`
    // drops it too.
    property.offset_ = reinterpret_cast<std::uintptr_t>(field.address) - start;
    // A `Describe` may also read into a local variable, which is no property.
    if (property.offset_ < size) properties.push_back(std::move(property));
  }
  return properties;
}

const void* Property::Locate(const Object& instance, const std::type_info& wanted) const {
  if (typeid(instance) != *declaringType_ || wanted != *type) return nullptr;
  return static_cast<const std::byte*>(dynamic_cast<const void*>(&instance)) + offset_;
}
