#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/pointer.h"

/// Asks for atlas pages that the scene may soon draw, so that they are decoded and loaded before they are needed. They
/// stay until the scene changes.
void WantPagesSoon(const std::vector<std::string>& names);
/// The pages asked for since the last call. The painter takes them once a frame.
std::vector<std::string> TakePagesWantedSoon();

/// Says which pages the entry `$name` of a scene's page list stands for: those of a choice made in play, such as the
/// hero's. They stand so until named again; the painter then lets go of a page named no more, unless the scene's list
/// names it otherwise, it was asked for soon, or the last picture drew from it.
void NamePages(const std::string& name, std::vector<std::string> pages);
/// The pages last named `name`; none before.
const std::vector<std::string>& NamedPages(const std::string& name);

/// On a control that opens something drawn from pages that the scene does not hold, such as a panel of item icons: asks
/// for those pages as soon as the pointer comes to it, so that they are there by the time of the click.
class PagesAhead final : public Component, public PointerListener {
 public:
  void Describe(Fields& fields) override;
  void OnPointerEnter(const PointerEvent&) override { WantPagesSoon(pages); }

  std::vector<std::string> pages;
};
