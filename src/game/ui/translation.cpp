#include "core/events/events.h"
#include "engine/assets/fields.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/text.h"
#include "game/records/language.h"

namespace {

/// Keeps something on its node in the current language.
template <class Words>
class Translator : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(zh, en);
    fields.Check(!zh.empty() && !en.empty(), "zh", "needs both languages");
  }

  void OnCreate() override {
    Listen(Events::LanguageChanged, {this, [this](Language language) { Translate(language); }});
    Translate(CurrentLanguage());
  }

 private:
  virtual void Show(const Words& words) = 0;
  void Translate(Language language) { Show(language == Language::zh ? zh : en); }

  Words zh, en;
};

/// For a `Text` that no script writes.
class Translation final : public Translator<std::string> {
  void Show(const std::string& words) override { node->Get<Text>()->Set(words); }
};
REGISTER_CLASS(Translation);

/// For the options of a `Dropdown`.
class OptionTranslation final : public Translator<std::vector<std::string>> {
  void Show(const std::vector<std::string>& words) override { node->Get<Dropdown>()->SetOptions(words); }
};
REGISTER_CLASS(OptionTranslation);

}  // namespace
