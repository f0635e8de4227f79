#pragma once

#include <optional>
#include <string>

/// The debug console's commands. Their names are read in any case; ids are not.
namespace Commands {

/// It is a slash and one of `GameMgr::CommandNames`, whatever follows.
bool IsCommand(const std::string& text);

/// Carries out one of these, and gives false for any other text and for one that is refused:
///
///     /item all    /item knife 3    /levelUp 5    /tp (4,-2.5,0)    /tp random 10
bool Run(const std::string& text);

/// The count of "/repeat 3".
std::optional<int> RepeatCount(const std::string& text);

/// What to suggest while this is being typed; nothing if the last suggestion should stay.
std::optional<std::string> HintFor(const std::string& text);

}  // namespace Commands
