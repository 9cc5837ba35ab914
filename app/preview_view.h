#pragma once

#include <functional>
#include <string>
#include <vector>

namespace stripe {

// What the preview's controller needs of its window, whatever kit draws it.
class PreviewView {
 public:
  virtual ~PreviewView() = default;
  // The layouts to choose from, and which is chosen.
  virtual void ShowLayouts(const std::vector<std::string>& names, int chosen) = 0;
  virtual int ChosenLayout() const = 0;
  // 0 for the track-2 card, 1 for the card with both tracks (the card box's order).
  virtual int ChosenCard() const = 0;
  virtual void ShowReceived(const std::string& text) = 0;
  virtual void ShowAdvice(const std::string& line) = 0;
  virtual void CloseWindow() = 0;
  // The user's switches of layout, where the system tells them: `ready` is to be called
  // while the window is open, each time the descriptor becomes readable.
  virtual void FollowSwitches(int descriptor, std::function<void()> ready) = 0;
};

}  // namespace stripe
