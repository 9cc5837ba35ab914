#include "ui/qt/shared/screen_picture.h"

#include <QEvent>
#include <utility>

namespace stripe::qt {

ScreenPicture::ScreenPicture(PictureAt pictureAt, QWidget* parent)
    : QLabel(parent), pictureAt_(std::move(pictureAt)) {
  setPixmap(pictureAt_(devicePixelRatioF()));
}

bool ScreenPicture::event(QEvent* event) {
  switch (event->type()) {
    // A move to another screen is told to every widget of the window; a change of scale on
    // the same screen is told from Qt 6.6 on, and before it shows only as a repaint, which
    // every such change brings.
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
    case QEvent::Show:
    case QEvent::Paint:
      FollowScale();
      break;
    default:
      break;
  }
  return QLabel::event(event);
}

void ScreenPicture::FollowScale() {
  const qreal scale = devicePixelRatioF();
  if (!qFuzzyCompare(pixmap().devicePixelRatio(), scale)) setPixmap(pictureAt_(scale));
}

}  // namespace stripe::qt
