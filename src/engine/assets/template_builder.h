#pragma once

#include <vector>

#include "engine/assets/content.h"

/// Turns a parsed template or scene into nodes.
class TemplateBuilder {
 public:
  static Node* Instantiate(const Template& source, Node* parent);
  static void LoadScene(const Template& scene);
  /// Builds and discards the nodes without running a hook, so that only mistakes in the data show.
  static void Check(const Template& source);

 private:
  struct Unfilled {
    Component* component;
    const Data* data;
  };

  /// Makes every node and component before it fills any, since fields point at later nodes.
  static Node* Build(const Template& source, Node* parent);

  Node* BuildNode(const Data& data, Node* parent);
  bool TakeNodeField(Node* node, const Data& entry);
  void AddComponent(Node* node, const Data& entry);

  std::vector<Unfilled> unfilled_;
};
