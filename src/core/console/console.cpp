/*
 * Connects the console's text field, button and hint line to `Commands`. Enter and the button both
 * lead to `GameDebugger`, which runs the text and remembers it if it succeeded, so that `Repeat`
 * can run it again. The end of a run hides the console.
 */
#include "core/console/commands.h"
#include "core/events/events.h"
#include "engine/assets/fields.h"
#include "engine/ui/controls/text_field.h"
#include "engine/ui/text.h"
#include "game/records/settings.h"

namespace {

/// A map's developer console, which only debug mode shows.
class CommandMgr final : public SingletonMonoDes<CommandMgr> {
  void Describe(Fields& fields) override {
    Component::Describe(fields);
    FIELDS(DebugInputer, placeholder, submitBtn);
  }

  void Init() override {
    SceneSingleton::Init();
    node->SetActive(SettingMgr::Instance().DebugMod);
    DebugInputer->submitted.Add({this, &CommandMgr::GameDebugger});
    DebugInputer->changed.Add({this, &CommandMgr::ChangePlaceholderText});
    submitBtn->clicked.Add({this, [this] { GameDebugger(std::string(DebugInputer->Value())); }});
    Listen(Events::GameLostWithItems, {this, &CommandMgr::DisableDebuger});
    Listen(Events::GameWonWithItems, {this, &CommandMgr::DisableDebuger});
  }

  /// A command that did nothing stays in the field, to be corrected.
  void GameDebugger(const std::string& text) {
    // A text that is no command is thrown away, while a command that `Run` refuses may still be a
    // repeat.
    if (!Commands::IsCommand(text)) return DebugInputer->Set("");
    if (!Commands::Run(text)) return Repeat(text);
    lastCommand = text;
    DebugInputer->Set("");
  }

  void Repeat(const std::string& text) {
    const std::optional<int> times = Commands::RepeatCount(text);
    if (!times || lastCommand.empty()) return;
    // After "/levelUp 5", "/repeat 3" raises 15 more levels. `Run` does not accept a repeat, so
    // `lastCommand` never holds one and repeats cannot nest.
    for (int i = 0; i < *times; ++i) GameDebugger(std::string(lastCommand));
    // A second repeat therefore does nothing until another command has succeeded.
    lastCommand.clear();
  }

  void ChangePlaceholderText(const std::string& input) {
    if (const std::optional<std::string> hint = Commands::HintFor(input)) placeholder->Set(*hint);
  }

  void DisableDebuger(const ItemTable&) { node->SetActive(false); }

  // `Init` uses the field and the button without a check, so the scene has to supply both.
  TextField* DebugInputer = nullptr;
  /// The hint line.
  Text* placeholder = nullptr;
  Button* submitBtn = nullptr;
  std::string lastCommand;
};
REGISTER_CLASS(CommandMgr);

}  // namespace
