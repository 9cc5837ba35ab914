#include "core/unknown_key_names.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {}  // namespace
}  // namespace stripe
