#pragma once

#include <QLabel>
#include <QPixmap>
#include <functional>

namespace stripe::qt {

// A picture drawn in its screen's own pixels, chosen again whenever that changes: the window
// moved to a screen of another scale (a docked laptop at 150 % beside a desk monitor at
// 100 %), or its screen's scale changed while it was open.
class ScreenPicture : public QLabel {
 public:
  // The picture for a device pixel ratio.
  using PictureAt = std::function<QPixmap(qreal scale)>;

  ScreenPicture(PictureAt pictureAt, QWidget* parent);

 protected:
  bool event(QEvent* event) override;

 private:
  // Chooses the picture again when the one shown is for another scale than the screen's.
  void FollowScale();

  PictureAt pictureAt_;
};

}  // namespace stripe::qt
