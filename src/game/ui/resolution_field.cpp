#include <algorithm>

#include "engine/assets/fields.h"
#include "engine/base/format.h"
#include "engine/platform/window.h"
#include "engine/ui/controls/dropdown.h"

namespace {

/// Keeps the Resolution dropdown on its node showing the window's size, whether the size came from the list, a drag of
/// the window's edge or full screen. A size that the list lacks is shown as it is.
class ResolutionField final : public Component {
 public:
  void OnEnable() override { shown_ = {}; }

  void OnFrame() override {
    const Vec2i size = Window::Current().Size();
    Dropdown* field = node->Get<Dropdown>();
    if (size == shown_ || !field) return;
    shown_ = size;
    const std::string text = Format("{0} × {1}", size.x, size.y);
    const std::vector<std::string>& options = field->Options();
    const auto listed = std::ranges::find(options, text);
    if (listed == options.end()) return field->ShowText(text);
    field->Show(static_cast<int>(listed - options.begin()));
  }

 private:
  Vec2i shown_;
};
REGISTER_CLASS(ResolutionField);

}  // namespace
