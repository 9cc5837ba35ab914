#pragma once

#include <type_traits>
#include <utility>
#include <vector>

#include "core/reader_link.h"
#include "core/settings_location.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/fake_layout.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/system_files.h"
#include "tests/fakes/temp_dir.h"

namespace stripe::testing {

// A window of either program over fake hosts: the readers given, a settings folder of its
// own, and its messages recorded (or shown in real boxes, with the GUI's notifier).
template <typename Window, typename Notifier = RecordingNotifier>
struct WindowRig {
  explicit WindowRig(std::vector<FakeDevice> devices = {SaneReader()})
      : host(std::move(devices)), window(Make(link, sleeper, notifier, PlacesIn(dir.path()))) {}
  // The sane reader, and settings files elsewhere: an install folder, the user's copies.
  explicit WindowRig(SettingsPlaces places)
      : host({SaneReader()}), window(Make(link, sleeper, notifier, std::move(places))) {}

  // The configurator shows the reader's typing on the fake layouts.
  static Window Make(ReaderLink& link, RecordingSleeper& sleeper, Notifier& notifier,
                     SettingsPlaces places) {
    if constexpr (std::is_constructible_v<Window, ReaderLink&, RecordingSleeper&, Notifier&,
                                          SettingsPlaces, KeyboardLayouts>) {
      return Window(link, sleeper, notifier, std::move(places), FakeKeyboardLayouts());
    } else {
      return Window(link, sleeper, notifier, std::move(places));
    }
  }

  FakeHidHost host;
  Notifier notifier;
  RecordingSleeper sleeper;
  ReaderLink link{host, notifier};
  TempDir dir;
  Window window;
};

}  // namespace stripe::testing
