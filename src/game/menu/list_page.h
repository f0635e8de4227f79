#pragma once

#include <vector>

#include "engine/scene/node.h"

class Button;

/// A page of the main menu that lists things, one of which is selected and shown in detail.
class ListPage : public Component {
 public:
  void Describe(Fields& fields) override;
  void OnStart() final;

  /// Opens it, or closes it if it is open. Nothing happens while another page holds the lock.
  void OpenPanel();
  void ClosePanel();
  /// The main page's language-change callback.
  void OnLanguageChanged() { Refresh(); }

 protected:
  /// Makes the entries.
  virtual void Build() = 0;
  /// Writes every text, after a selection or a change of language.
  virtual void Refresh() = 0;

  /// A new instance under `parent`, whose button selects it.
  Node* AddEntry(const char* templateName, Node* parent);
  void Select(int index);

  std::vector<Node*> entries;
  int selected = -1;

 private:
  Button* OpenBtn = nullptr;
  Button* CloseBtn = nullptr;
  /// Frames the selected entry.
  Node* SelectTr = nullptr;
};
