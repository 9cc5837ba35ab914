/*
 * Starts a real udev monitor, polls it once without waiting and drops it, skipping where none can
 * be made.
 */
#include "hosts/linux/udev_watcher.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

TEST(UdevWatcherTest, RealMonitorStartsAndStopsCleanly) {
  auto watcher = UdevWatcher::Create();
  if (!watcher) GTEST_SKIP() << "no udev monitor in this sandbox";
  EXPECT_EQ(watcher->Wait(std::chrono::milliseconds(0)), std::nullopt);
  watcher.reset();
}

}  // namespace
}  // namespace stripe
