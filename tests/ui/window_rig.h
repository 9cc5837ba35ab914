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
  // The sane reader, with the window's own last arguments (what a kit's system answers).
  template <typename Last>
  explicit WindowRig(Last last) requires(!std::is_same_v<Last, SettingsPlaces> &&
                                         !std::is_same_v<Last, std::vector<FakeDevice>>)
      : host({SaneReader()}),
        window(Make(link, sleeper, notifier, PlacesIn(dir.path()), std::move(last))) {}

  // The configurator shows the reader's typing on the fake layouts.
  template <typename... Last>
  static Window Make(ReaderLink& link, RecordingSleeper& sleeper, Notifier& notifier,
                     SettingsPlaces places, Last&&... last) {
    if constexpr (std::is_constructible_v<Window, ReaderLink&, RecordingSleeper&, Notifier&,
                                          SettingsPlaces, KeyboardLayouts, Last...>) {
      return Window(link, sleeper, notifier, std::move(places), FakeKeyboardLayouts(),
                    std::forward<Last>(last)...);
    } else {
      return Window(link, sleeper, notifier, std::move(places), std::forward<Last>(last)...);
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
