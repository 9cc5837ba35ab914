/*
 * Searches window tables, works out places from them and splits captions. A row names its group by
 * index in the same table, so places add up by following parents to the client area.
 */
#include "app/window_table.h"

#include <stdexcept>

namespace stripe {

std::size_t RowOfRole(const WindowTable& table, ControlRole role, int slot, int position) {
  for (std::size_t i = 0; i < table.Controls.size(); ++i) {
    const ControlRow& row = table.Controls[i];
    if (row.Role == role && row.Slot == slot && row.Position == position) return i;
  }
  throw std::out_of_range("no control of that role in " + table.ObjectName);
}

CaptionParts CaptionPartsOf(const std::string& caption) {
  CaptionParts parts;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // A '&' that ends the caption has nothing to mark and stays as text; "A&&B" skips one and
    // gives "A&B".
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      // "A&brir" gives Text "Abrir", Key "b", KeyAt 1, counted in bytes. A later '&' is still
      // dropped but marks no key.
      if (caption[i] != '&' && parts.Key.empty()) {
        parts.KeyAt = parts.Text.size();
        std::size_t end = i + 1;
        // UTF-8 continuation bytes have 10 as their top bits; `i` stays on the first, so the loop
        // still copies the rest into Text.
        while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
          ++end;
        }
        parts.Key = caption.substr(i, end - i);
      }
    }
    parts.Text += caption[i];
  }
  return parts;
}

bool IsSettingsEdit(const ControlRow& row) {
  return row.Role == ControlRole::Key || row.Role == ControlRole::Ctrl ||
         row.Role == ControlRole::Switch;
}

void AppendSwitches(std::vector<ControlRow>& rows, const std::array<LabelledBox, 4>& switches) {
  for (std::size_t bit = 0; bit < switches.size(); ++bit) {
    const LabelledBox& box = switches[bit];
    rows.push_back({.Name = box.Name,
                    .Kind = ControlKind::CheckBox,
                    .Caption = box.Caption,
                    .Place = box.Place,
                    .TabStop = true,
                    .Role = ControlRole::Switch,
                    .Position = static_cast<int>(bit)});
  }
}

const ControlRow* FindControl(const WindowTable& table, const std::string& name) {
  for (const ControlRow& row : table.Controls) {
    if (row.Name == name) return &row;
  }
  return nullptr;
}

Box ClientBox(const WindowTable& table, const ControlRow& row) {
  Box box = row.Place;
  // A control at 9, 23 in a top-level group at 8, 8 lands at 17, 31, its size unchanged.
  for (int parent = row.Parent; parent != kClientArea;
       parent = table.Controls[static_cast<std::size_t>(parent)].Parent) {
    const Box& group = table.Controls[static_cast<std::size_t>(parent)].Place;
    box.Left += group.Left;
    box.Top += group.Top;
  }
  return box;
}

}  // namespace stripe
