#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Button;
class Text;

/// The shop's drawer with two lists, the player's stats and the run's modifiers. A click on an entry explains it.
class AttributePanel final : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnCreate() override;

  void RefreshPlayerInfo() const;
  /// Slides it out, or back in.
  void OpenPlayerInfo();

 private:
  struct Entry {
    void Describe(Fields& fields);
    std::string Title() const;

    std::string name, nameEn, des, desEn;
    Text* label = nullptr;
  };

  void InitStat(std::vector<Entry>& entries, Node* list);
  void Explain(const Entry& entry) const;

  std::vector<Entry> stats, modifiers;
  Node* statList = nullptr;
  Node* modifierList = nullptr;
  Text* ShowDes = nullptr;
  Button* OpenPlayerAPanel = nullptr;
  bool isOpen = false;
};
