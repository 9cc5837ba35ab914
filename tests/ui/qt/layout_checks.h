#pragma once

// Layout checks that a copy of the layout tables cannot make: captions that fit their boxes,
// controls inside their parents and apart from each other.

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

namespace stripe::testing {

// Every caption that does not fit its box at the window's font, as "name: needs N px in M";
// a check box needs its indicator and the spacing before the text too.
inline std::vector<std::string> ClippedCaptions(const QWidget& window) {
  std::vector<std::string> clipped;
  const auto check = [&](const QWidget* widget, const QString& text, int needed) {
    if (text.isEmpty() || needed <= widget->width()) return;
    clipped.push_back(widget->objectName().toStdString() + " \"" + text.toStdString() +
                      "\": needs " + std::to_string(needed) + " px in " +
                      std::to_string(widget->width()));
  };
  for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
    QStyleOptionButton option;
    option.initFrom(box);
    const QStyle* style = box->style();
    const int indicator = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, box);
    const int spacing = style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box);
    const QString text = QString(box->text()).remove('&');
    check(box, text, indicator + spacing + box->fontMetrics().horizontalAdvance(text));
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->pixmap().isNull()) continue;
    check(label, label->text(), label->fontMetrics().horizontalAdvance(label->text()));
  }
  for (const QPushButton* button : window.findChildren<QPushButton*>()) {
    const QString text = QString(button->text()).remove('&');
    check(button, text, button->fontMetrics().horizontalAdvance(text) + 4);
  }
  return clipped;
}

}  // namespace stripe::testing

namespace stripe::testing {

// Controls whose box leaves their parent's, and pairs of sibling controls whose boxes
// overlap: what a copy of the layout table cannot catch.
inline std::vector<std::string> LayoutFaults(const QWidget& root) {
  std::vector<std::string> faults;
  const auto name = [](const QWidget* w) {
    return (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName())
        .toStdString();
  };
  const auto isControl = [](const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
           w->inherits("QComboBox") || w->inherits("QGroupBox") || w->inherits("QLineEdit") ||
           w->inherits("QPlainTextEdit");
  };
  std::vector<const QWidget*> parents{&root};
  for (const QWidget* w : root.findChildren<QWidget*>()) parents.push_back(w);
  for (const QWidget* parent : parents) {
    std::vector<const QWidget*> controls;
    for (const QObject* child : parent->children()) {
      const auto* widget = qobject_cast<const QWidget*>(child);
      if (!widget || !isControl(widget) || widget->isWindow() || !widget->isVisibleTo(&root))
        continue;
      // A combo box's own line edit is part of the box.
      if (parent->inherits("QComboBox")) continue;
      controls.push_back(widget);
      if (!parent->rect().contains(widget->geometry())) {
        faults.push_back(name(widget) + " leaves " + name(parent));
      }
    }
    // A check box draws only its indicator and caption; the rest of its box is empty (the
    // layout lets CTRL boxes reach a pixel into the key box beside them).
    const auto drawn = [](const QWidget* widget) {
      QRect area = widget->geometry();
      if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        const int used = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, box) +
                         box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, box) +
                         box->fontMetrics().horizontalAdvance(QString(box->text()).remove('&'));
        area.setWidth(std::min(area.width(), used));
      }
      return area;
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
      for (std::size_t j = i + 1; j < controls.size(); ++j) {
        if (drawn(controls[i]).intersects(drawn(controls[j]))) {
          faults.push_back(name(controls[i]) + " overlaps " + name(controls[j]));
        }
      }
    }
  }
  return faults;
}

}  // namespace stripe::testing
