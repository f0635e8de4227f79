/*
 * Turns YAML text into a tree of `Data`. The parser's events fill a stack of open lists and maps;
 * a finished value goes into the innermost one, or becomes the result when none is open. In a map,
 * scalars are taken in turn as key and value, with the key held in `key_` and `keyLine_` until its
 * value begins.
 */
#include "engine/assets/data.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/exceptions.h>
#include <yaml-cpp/parser.h>

#include <sstream>

#include "engine/base/log.h"

namespace {

/// Builds `Data` straight from the parser's events, which is about twice as fast as going through its node tree.
class DataBuilder final : public YAML::EventHandler {
 public:
  explicit DataBuilder(Name file) : file_(file) {}

  Data result;

  void OnDocumentStart(const YAML::Mark&) override {}
  void OnDocumentEnd() override {}
  void OnNull(const YAML::Mark& mark, YAML::anchor_t) override {
    // "Null" is a name like any other where a key is due.
    AwaitsKey() ? TakeKey("Null", mark) : Finish(Begin(Data::Kind::Nothing, mark));
  }
  void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override {
    throw YAML::ParserException(mark, "use base: instead of an alias");
  }
  void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string& text) override {
    if (AwaitsKey()) return TakeKey(text, mark);
    Data scalar = Begin(Data::Kind::Scalar, mark);
    scalar.text = text;
    Finish(std::move(scalar));
  }
  void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
    // `Begin` uses up the waiting key before the list is pushed, so the key cannot stick to the
    // first item.
    open_.push_back(Begin(Data::Kind::List, mark));
  }
  void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
    open_.push_back(Begin(Data::Kind::Map, mark));
  }
  void OnSequenceEnd() override { Close(); }
  void OnMapEnd() override { Close(); }

 private:
  // A `keyLine_` of 0 means that no key is waiting; real lines are stored from 1, so the two
  // cannot be confused.
  bool AwaitsKey() const { return !open_.empty() && open_.back().kind == Data::Kind::Map && keyLine_ == 0; }

  void TakeKey(const std::string& key, const YAML::Mark& mark) {
    // `Find` returns the first match, so a repeated key would otherwise be hidden without notice.
    if (open_.back().Find(key)) throw YAML::ParserException(mark, key + " is written twice");
    key_ = key;
    keyLine_ = mark.line + 1;
  }

  Data Begin(Data::Kind kind, const YAML::Mark& mark) {
    if (AwaitsKey()) throw YAML::ParserException(mark, "a key must be a plain text");
    // For `speed: 3` the first scalar sets the key, and the second takes it here and clears it, so
    // that the next scalar is a key again.
    const int keyLine = std::exchange(keyLine_, 0);
    // A value with a key reports the line of the key, even if it starts further down; a list item
    // reports its own.
    return {kind, std::exchange(key_, ""), "", {}, file_, keyLine > 0 ? keyLine : mark.line + 1};
  }

  void Close() {
    // The parent must be on top again before `Finish` looks for where to put the closed value.
    Data closed = std::move(open_.back());
    open_.pop_back();
    Finish(std::move(closed));
  }

  void Finish(Data data) { (open_.empty() ? result : open_.back().items.Edit().emplace_back()) = std::move(data); }

  Name file_;
  std::vector<Data> open_;
  std::string key_;
  int keyLine_ = 0;
};

}  // namespace

std::vector<Data>& DataItems::Edit() {
  if (!shared_) {
    shared_ = std::make_shared<std::vector<Data>>();
  } else if (shared_.use_count() > 1) {
    // Copies of a `DataItems` share one vector, so a shared one is duplicated before the edit and
    // the others do not see it. The nested lists stay shared until they are edited themselves.
    shared_ = std::make_shared<std::vector<Data>>(*shared_);
  }
  return *shared_;
}

const Data* Data::Find(std::string_view entryKey) const {
  if (kind != Kind::Map) return nullptr;
  for (const Data& item : items) {
    if (item.key == entryKey) return &item;
  }
  return nullptr;
}

void Data::Fail(std::string_view field, std::string_view message) const {
  LogError("{0}:{1}: {2}: {3}", file.Text(), line, field, message);
}

Data ParseYamlQuietly(const std::string& text, Name file, ParseFault& fault) {
  std::istringstream stream(text);
  DataBuilder builder(file);
  try {
    // Reads only the first document of the text.
    YAML::Parser(stream).HandleNextDocument(builder);
  } catch (const YAML::Exception& error) {
    // The parser counts lines from 0. What was built before the fault is thrown away.
    fault = {error.mark.line + 1, error.msg};
    return {};
  }
  return std::move(builder.result);
}

Data ParseYaml(const std::string& text, Name file) {
  ParseFault fault;
  Data data = ParseYamlQuietly(text, file, fault);
  if (!fault.message.empty()) LogError("{0}:{1}: {2}", file.Text(), fault.line, fault.message);
  return data;
}
