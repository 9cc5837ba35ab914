#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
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
