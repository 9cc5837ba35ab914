#include "core/layout_source.h"

namespace stripe {

std::string LayoutOriginToken(LayoutOrigin origin) {
  switch (origin) {
    case LayoutOrigin::kNamed:
      return {};
    case LayoutOrigin::kCompositor:
      return "compositor";
    case LayoutOrigin::kXServer:
      return "x_server";
    case LayoutOrigin::kSystemConfiguration:
      return "system_configuration";
    case LayoutOrigin::kBrowser:
      return "browser";
    case LayoutOrigin::kAssumed:
      break;
  }
  return "assumed";
}

std::string LayoutSourceText(const LayoutSource& source, Translate translate) {
  std::string text;
  switch (source.From) {
    case LayoutOrigin::kNamed:
      return {};
    case LayoutOrigin::kCompositor:
      text = translate(Marked("compositor"));
      break;
    case LayoutOrigin::kXServer:
      text = translate(Marked("X server"));
      break;
    case LayoutOrigin::kSystemConfiguration:
      text = translate(Marked("system configuration"));
      break;
    case LayoutOrigin::kBrowser:
      text = translate(Marked("the browser's key map"));
      break;
    case LayoutOrigin::kAssumed:
      text = translate(Marked("assumed: nothing could be read"));
      break;
  }
  if (source.FirstOf > 1) {
    text += Fill(translate(Marked("; the first of its {1} layouts, as only a window with the "
                                  "keyboard is told the active one")),
                 {std::to_string(source.FirstOf)});
  }
  return text;
}

}  // namespace stripe
