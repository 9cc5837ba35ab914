/*
 * Turns a row of a window table into the name and description a screen reader speaks. The row's
 * role decides first, and its kind only when the role has no text of its own. Choice boxes and
 * text views borrow a caption from earlier in the same table, so the order of the rows affects
 * what is spoken.
 */
#include "app/accessible_names.h"

#include "core/track_parts.h"

namespace stripe {
namespace {

std::string SpokenPosition(const ControlRow& row, const char* what) {
  // The number is appended directly, so `what` must bring its own trailing blank.
  return PartName(row.Slot) + ", " + what + std::to_string(row.Position);
}

// The caption that names `row`, as it is read, without its colon.
std::string CaptionBefore(const WindowTable& table, const ControlRow& row) {
  const ControlRow* before = NamingCaption(table, row);
  // No caption before the row gives an empty name, not an error.
  if (!before) return {};
  std::string caption = SpokenCaption(before->Caption);
  while (!caption.empty() && (caption.back() == ':' || caption.back() == ' ')) caption.pop_back();
  return caption;
}

}  // namespace

const ControlRow* NamingCaption(const WindowTable& table, const ControlRow& row) {
  if (row.Kind != ControlKind::ChoiceBox && row.Kind != ControlKind::TextView) return nullptr;
  const ControlRow* before = nullptr;
  for (const ControlRow& each : table.Controls) {
    // The row is recognised by address, so it must be an element of `table.Controls`. A copy would
    // never match, and the last unnamed label of the whole table would win.
    if (&each == &row) break;
    // Each match replaces the one before, so the nearest preceding label names the row; labels
    // with an object name are passed over.
    if (each.Kind == ControlKind::Label && each.Name.empty()) before = &each;
  }
  return before;
}

std::string SpokenCaption(const std::string& caption) {
  std::string spoken = CaptionPartsOf(caption).Text;
  // A caption that ends in a blank (the form designer's habit) is read without it.
  while (!spoken.empty() && spoken.back() == ' ') spoken.pop_back();
  return spoken;
}

AccessibleText AccessibleTextOf(const WindowTable& table, const ControlRow& row) {
  switch (row.Role) {
    case ControlRole::Key:
      return {SpokenPosition(row, "código "), "Tecla que o leitor digita: um nome da lista"};
    case ControlRole::Ctrl:
      return {SpokenPosition(row, "CTRL do código "), "A tecla vai com Ctrl"};
    case ControlRole::Shift:
      return {SpokenPosition(row, "SHIFT do código "), "A tecla vai com Shift"};
    case ControlRole::Code:
      return {SpokenPosition(row, "código "), "Tecla do arquivo do painel"};
    case ControlRole::Memo:
      return {"Leitura do cartão", "O que o leitor digita, e o veredito de cada cartão"};
    case ControlRole::PreviewText:
      return {"O aplicativo recebe",
              "Por trilha, o que o layout US dá e o que o aplicativo recebe neste layout"};
    default:
      break;
  }
  switch (row.Kind) {
    case ControlKind::Image:
      return {"Cartavox, leitor magnético USB", {}};
    case ControlKind::ChoiceBox:
    case ControlKind::TextView:
      return {CaptionBefore(table, row), {}};
    default:
      return {SpokenCaption(row.Caption), {}};
  }
}

}  // namespace stripe
