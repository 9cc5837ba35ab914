#pragma once

#include "core/reader_settings.h"

namespace stripe {

// The settings a preview shows and may adjust: the configurator's, held by its controller.
class PreviewedSettings {
 public:
  virtual ~PreviewedSettings() = default;
  virtual const ReaderSettings& Settings() const = 0;
  // Takes settings made for the user (adjusted to a layout): the boxes show them, and an open
  // preview follows. Nothing is saved or programmed.
  virtual void ChangeSettings(const ReaderSettings& settings) = 0;
};

}  // namespace stripe
