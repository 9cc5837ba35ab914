#pragma once

#include <string>
#include <vector>

#include "core/reader_settings.h"

namespace stripe {

// The settings a preview shows and may adapt: the configurator's, held by its controller.
class PreviewedSettings {
 public:
  virtual ~PreviewedSettings() = default;
  virtual const ReaderSettings& Settings() const = 0;
  // Takes settings made for the user (adapted to a layout): the boxes show them, and an open
  // preview follows. Nothing is saved or programmed.
  virtual void ChangeSettings(const ReaderSettings& settings) = 0;
  // A line for each box whose text names no key (a slip the settings hold as no key at all).
  virtual std::vector<std::string> UnknownKeyNames() const { return {}; }
};

}  // namespace stripe
