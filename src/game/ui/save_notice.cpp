#include "core/events/events.h"
#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/base/service.h"
#include "engine/platform/preferences.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "game/records/language.h"
#include "game/records/save_data.h"

namespace {

/// Whether the player has been told, which happens once a process.
struct SaveNoticeShown {
  bool shown = false;
};

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

/// In Chinese just the names, which the sentence around them introduces.
std::string KeptAs(const Preferences& preferences) {
  const std::string names = Joined(preferences.DamagedCopies());
  if (CurrentLanguage() == Language::zh) return names;
  const bool one = preferences.DamagedCopies().size() == 1;
  return Format(one ? "The damaged file is kept as {0}." : "The damaged files are kept as {0}.", names);
}

/// What became of the progress, or "" when nothing needs saying.
std::string News() {
  const Preferences& preferences = Preferences::Current();
  switch (preferences.FellBack()) {
    case Preferences::Fallback::PreviousCopy:
      return Format(Localized("存档已损坏，已恢复上一份存档：{0} 金币。损坏的文件保留为 {1}。",
                              "The save was damaged, so the copy before it was restored: {0} coins. {1}"),
                    SaveDataManager::Instance().Coin(), KeptAs(preferences));
    case Preferences::Fallback::Nothing:
      return Format(Localized("存档已损坏，也没有完好的旧存档，进度从头开始。损坏的文件保留为 {0}。",
                              "The save was damaged and no older copy of it was whole, so progress starts afresh. {0}"),
                    KeptAs(preferences));
    case Preferences::Fallback::None: break;
  }
  if (SaveDataManager::Instance().RecordUnreadable()) {
    return Localized("存档无法读取，进度从头开始。原来的存档保留在 SaveFile.unreadable 中。",
                     "The save could not be read, so progress starts afresh. It is kept as SaveFile.unreadable.");
  }
  if (preferences.Unsaved()) {
    return Localized("找不到主文件夹，本次的进度和设置都不会保存。",
                     "There is no home folder, so neither progress nor settings will be saved.");
  }
  return "";
}

/// Tells the player, on the first page after start-up, what was restored of a damaged save, or that nothing will
/// be saved. Its first child shows the words until it is closed or the page goes.
class SaveNotice final : public Component {
 public:
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(Words, Close);
  }

  void OnCreate() override {
    SaveNoticeShown& notice = Service<SaveNoticeShown>();
    const bool due = !News().empty() && !std::exchange(notice.shown, true);
    node->Child(0)->SetActive(due);
    if (!due) return;
    Close->clicked.Add({this, [this] { node->Child(0)->SetActive(false); }});
    Listen(Events::LanguageChanged, {this, [this](Language) { Words->Set(News()); }});
    Words->Set(News());
  }

 private:
  Text* Words = nullptr;
  Button* Close = nullptr;
};
REGISTER_CLASS(SaveNotice);

}  // namespace
