#include "core/keyboard_layout.h"

namespace stripe {
namespace {

class FoundLayout final : public KeyboardLayout {
 public:
  FoundLayout(std::unique_ptr<KeyboardLayout> layout, LayoutOrigin origin)
      : layout_(std::move(layout)), origin_(origin) {}
  std::string Name() const override { return layout_->Name(); }
  LayoutSource Source() const override { return {origin_}; }
  std::string RecordedName() const override { return layout_->RecordedName(); }
  void Reset() override { layout_->Reset(); }
  LayoutOutput Press(Keystroke key) override { return layout_->Press(key); }

 private:
  std::unique_ptr<KeyboardLayout> layout_;
  LayoutOrigin origin_;
};

}  // namespace

std::unique_ptr<KeyboardLayout> FoundAt(std::unique_ptr<KeyboardLayout> layout,
                                        LayoutOrigin origin) {
  return std::make_unique<FoundLayout>(std::move(layout), origin);
}

}  // namespace stripe
