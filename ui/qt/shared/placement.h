#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "app/control_places.h"
#include "app/layout_box.h"

// Qt widgets placed from the layout tables.
namespace stripe::gui {

using stripe::Box;
using stripe::LabelledBox;

// Places a widget at a box given in another origin's coordinates: the box moved by offset.
inline void Place(QWidget* widget, const Box& box, QPoint offset = {}) {
  widget->setGeometry(box.Left + offset.x(), box.Top + offset.y(), box.Width, box.Height);
}

// The object name of a key-sequence control: its prefix, slot digit and position digit.
inline QString PositionName(const char* prefix, int slot, int position) {
  return QString::fromStdString(stripe::PositionName(prefix, slot, position));
}

}  // namespace stripe::gui
