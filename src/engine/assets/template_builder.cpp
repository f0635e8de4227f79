/*
 * Turns parsed data into live nodes in two passes. The first walks the data from parent to child,
 * makes the nodes, reads their own fields and attaches components, noting each in `unfilled_`; the
 * second fills those components once the whole tree stands. Waking comes last, and `Check` leaves
 * it out.
 */
#include "engine/assets/template_builder.h"

#include "engine/assets/fields.h"
#include "engine/scene/scene.h"

Node* TemplateBuilder::Instantiate(const Template& source, Node* parent) {
  Node* root = Build(source, parent);
  root->MarkActivity();
  root->CreateComponents();
  Scene::Wake({root});
  return root;
}

void TemplateBuilder::LoadScene(const Template& scene) {
  Node* holder = Build(scene, nullptr);
  if (!holder->components_.empty()) scene.data.Fail(scene.data.key, "a scene's components belong on its children");
  // A copy, because the holder is killed before the roots are woken from this list.
  const std::vector<Node*> roots = holder->children_;
  for (Node* root : roots) root->Link(nullptr);
  Scene::Kill(std::vector{holder});
  Scene::Wake(roots);
}

void TemplateBuilder::Check(const Template& source) { Scene::Kill(std::vector{Build(source, nullptr)}); }

Node* TemplateBuilder::Build(const Template& source, Node* parent) {
  TemplateBuilder builder;
  Node* root = builder.BuildNode(source.data, parent);
  // Parents' components are filled before their children's. The noted pointers lead into `source`,
  // which must outlive this loop.
  for (const auto& [component, data] : builder.unfilled_) {
    Fields fields({*data, data->key, component->node, root});
    component->Describe(fields);
  }
  return root;
}

Node* TemplateBuilder::BuildNode(const Data& data, Node* parent) {
  Node* node = Scene::Current().AddNode(data.key, parent);
  // A node with nothing under its name is valid and stays bare.
  if (data.kind == Data::Kind::Nothing || !FieldValue{data, data.key}.Expect(Data::Kind::Map, "a node")) return node;
  for (const Data& entry : data.items) {
    if (!TakeNodeField(node, entry)) AddComponent(node, entry);
  }
  node->UpdateWorld();
  const Data* children = data.Find("children");
  if (children && FieldValue{*children, children->key}.Expect(Data::Kind::Map, "a map of nodes by name")) {
    for (const Data& child : children->items) BuildNode(child, node);
  }
  return node;
}

bool TemplateBuilder::TakeNodeField(Node* node, const Data& entry) {
  const FieldValue value{entry, entry.key};
  const auto take = [&](std::string_view key, auto& field) {
    if (entry.key == key) Read(value, field);
    return entry.key == key;
  };
  if (entry.key == "layer") node->layer_ = ReadLayer(value);
  // "children" and "index" are claimed without being read here, or they would be looked up as
  // component classes.
  return entry.key == "layer" || entry.key == "children" || entry.key == "index" || take("active", node->active_) ||
         take("tag", node->tag) || take("position", node->localPosition_) || take("rotation", node->localRotation_) ||
         take("scale", node->localScale_);
}

void TemplateBuilder::AddComponent(Node* node, const Data& entry) {
  // "Button#2" gives "Button", so keys can differ within one class; without a '#' the whole key is
  // the name.
  const std::string_view className = std::string_view(entry.key).substr(0, entry.key.find('#'));
  std::unique_ptr<Component> component = Create<Component>(className);
  if (!component) return entry.Fail(entry.key, "is no component class or node field");
  unfilled_.push_back({node->Attach(std::move(component)), &entry});
}
