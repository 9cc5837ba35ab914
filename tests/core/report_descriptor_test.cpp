#include "core/report_descriptor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <vector>

#include "tests/fakes/hidraw_tree.h"

namespace stripe {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A one-interface device's output report length as Windows gives it: its longest over the
// top-level collections; 0 without output reports.
std::optional<std::uint16_t> OutputReportByteLength(std::span<const std::uint8_t> descriptor) {
  const auto collections = TopLevelCollections(descriptor);
  if (!collections) return std::nullopt;
  std::uint16_t largest = 0;
  for (const ReportCollection& collection : *collections) {
    largest = std::max(largest, collection.OutputReportLength);
  }
  return largest;
}

struct DescriptorCase {
  const char* Name;
  Bytes Descriptor;
  std::optional<std::uint16_t> Expected;
};

void PrintTo(const DescriptorCase& c, std::ostream* out) {
  *out << c.Name;
}

class OutputReportLengthTest : public ::testing::TestWithParam<DescriptorCase> {};

TEST_P(OutputReportLengthTest, MatchesWindowsByteLength) {
  EXPECT_EQ(OutputReportByteLength(GetParam().Descriptor), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Descriptors, OutputReportLengthTest,
    ::testing::Values(
        DescriptorCase{"empty", {}, 0},
        DescriptorCase{"input_only", {0x75, 0x08, 0x95, 0x08, 0x81, 0x02}, 0},
        // 7 bytes of output plus the report ID byte that Windows always counts.
        DescriptorCase{"seven_bytes_no_ids", {0x75, 0x08, 0x95, 0x07, 0x91, 0x02}, 8},
        // 3 bits, then 9 bits: 12 bits round up to 2 bytes.
        DescriptorCase{
            "bits_round_up", {0x75, 0x01, 0x95, 0x03, 0x91, 0x02, 0x95, 0x09, 0x91, 0x02}, 3},
        // Report 1 has 2 bytes, report 2 has 5: the largest wins.
        DescriptorCase{
            "largest_report_id",
            {0x85, 0x01, 0x75, 0x08, 0x95, 0x02, 0x91, 0x02, 0x85, 0x02, 0x95, 0x05, 0x91, 0x02},
            6},
        // Push saves size 8 count 4; the pushed state is changed, then Pop restores it.
        DescriptorCase{"push_pop", {0x75, 0x08, 0x95, 0x04, 0xA4, 0x95, 0x20, 0xB4, 0x91, 0x02}, 5},
        // A long item (prefix FE, 2 data bytes) is skipped whole.
        DescriptorCase{
            "long_item", {0xFE, 0x02, 0x10, 0x91, 0x02, 0x75, 0x08, 0x95, 0x01, 0x91, 0x02}, 2},
        DescriptorCase{
            "four_byte_count", {0x75, 0x08, 0x97, 0x10, 0x00, 0x00, 0x00, 0x91, 0x02}, 17},
        DescriptorCase{"item_past_end", {0x75, 0x08, 0x96, 0x07}, std::nullopt},
        DescriptorCase{"long_item_past_end", {0xFE, 0x05, 0x10, 0x00}, std::nullopt},
        DescriptorCase{"long_item_header_cut", {0xFE, 0x01}, std::nullopt},
        DescriptorCase{"pop_without_push", {0xB4}, std::nullopt},
        // 65535 bytes of output plus the ID byte no longer fit 16 bits.
        DescriptorCase{"too_long", {0x75, 0x08, 0x96, 0xFF, 0xFF, 0x91, 0x02}, std::nullopt},
        DescriptorCase{"huge_bits",
                       {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x91, 0x02},
                       std::nullopt}),
    [](const auto& param) { return std::string(param.param.Name); });

// Real devices' top-level collections with the OutputReportByteLength that Windows' own
// parser gave each of them (hidapi's Windows test data records both). The Logitech
// Bluetooth mouse 046D:B010 as one node: its descriptor rebuilt from the report IDs, sizes and
// counts that Windows recorded per collection; the consumer collection is the real bytes of
// 046D:C52F.
const Bytes kLogitechB010 = {
    // Mouse, report 2: buttons, X and Y, wheel; input only.
    0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x02, 0x09, 0x01, 0xA1, 0x00, 0x05, 0x09, 0x19, 0x01,
    0x29, 0x08, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x05, 0x01, 0x16, 0x01,
    0xF8, 0x26, 0xFF, 0x07, 0x75, 0x0C, 0x95, 0x02, 0x09, 0x30, 0x09, 0x31, 0x81, 0x06, 0x15, 0x81,
    0x25, 0x7F, 0x75, 0x08, 0x95, 0x01, 0x09, 0x38, 0x81, 0x06, 0xC0, 0xC0,
    // Consumer control, report 3, input only (046D:C52F's real collection).
    0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x03, 0x75, 0x10, 0x95, 0x02, 0x15, 0x01, 0x26, 0x8C,
    0x02, 0x19, 0x01, 0x2A, 0x8C, 0x02, 0x81, 0x00, 0xC0,
    // Vendor FF00:0001, report 0x10: 6 bytes in, 6 bytes out.
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x10, 0x75, 0x08, 0x95, 0x06, 0x15, 0x00, 0x26,
    0xFF, 0x00, 0x09, 0x01, 0x81, 0x00, 0x09, 0x01, 0x91, 0x00, 0xC0,
    // Vendor FF00:0002, report 0x11: 19 bytes in, 19 bytes out.
    0x06, 0x00, 0xFF, 0x09, 0x02, 0xA1, 0x01, 0x85, 0x11, 0x75, 0x08, 0x95, 0x13, 0x15, 0x00, 0x26,
    0xFF, 0x00, 0x09, 0x02, 0x81, 0x00, 0x09, 0x02, 0x91, 0x00, 0xC0,
    // Keyboard, report 4: modifiers, a reserved byte and 6 keys in; 5 LEDs out.
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x04, 0x75, 0x01, 0x95, 0x08, 0x05, 0x07, 0x19, 0xE0,
    0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x03, 0x95, 0x05,
    0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x03,
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x26, 0xFF, 0x00, 0x05, 0x07, 0x19, 0x00, 0x2A, 0xFF, 0x00,
    0x81, 0x00, 0xC0};

struct CollectionsCase {
  const char* Name;
  Bytes Descriptor;
  std::vector<ReportCollection> Expected;
};

void PrintTo(const CollectionsCase& c, std::ostream* out) {
  *out << c.Name;
}

class TopLevelCollectionsTest : public ::testing::TestWithParam<CollectionsCase> {};

TEST_P(TopLevelCollectionsTest, GiveWindowsLengthPerCollection) {
  EXPECT_EQ(TopLevelCollections(GetParam().Descriptor), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, TopLevelCollectionsTest,
    ::testing::Values(
        CollectionsCase{"logitech_b010",
                        kLogitechB010,
                        {{0x01, 0x02, 0},
                         {0x0C, 0x01, 0},
                         {0xFF00, 0x01, 7},
                         {0xFF00, 0x02, 20},
                         {0x01, 0x06, 2}}},
        CollectionsCase{"boot_keyboard", testing::BootKeyboardDescriptor(), {{0x01, 0x06, 2}}},
        // A keyboard collection and a vendor collection with report IDs in one node: each
        // collection has its own length, not the largest of the node.
        CollectionsCase{
            "keyboard_then_vendor_with_ids",
            {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x85, 0x01, 0x75, 0x01, 0x95, 0x05, 0x91, 0x02,
             0x95, 0x03, 0x91, 0x01, 0xC0, 0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, 0x02,
             0x75, 0x08, 0x95, 0x07, 0x91, 0x02, 0x85, 0x03, 0x95, 0x03, 0x91, 0x02, 0xC0},
            {{0x01, 0x06, 2}, {0xFF00, 0x01, 8}}},
        // A four-byte usage names its own page.
        CollectionsCase{
            "extended_usage", {0x0B, 0x06, 0x00, 0x01, 0x00, 0xA1, 0x01, 0xC0}, {{0x01, 0x06, 0}}},
        // Nested collections belong to their top-level one.
        CollectionsCase{"nested",
                        {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x09, 0x02, 0xA1, 0x02, 0x75,
                         0x08, 0x95, 0x03, 0x91, 0x02, 0xC0, 0x95, 0x04, 0x91, 0x02, 0xC0},
                        {{0xFF00, 0x01, 8}}}),
    [](const auto& param) { return std::string(param.param.Name); });

TEST(TopLevelCollectionsTest, EndWithoutCollectionIsMalformed) {
  EXPECT_EQ(TopLevelCollections(Bytes{0xC0}), std::nullopt);
}

TEST(SystemCollectionKindTest, WindowsKeepsKeyboardsKeypadsMiceAndPointers) {
  EXPECT_EQ(SystemCollectionKind({0x01, 0x06}), "keyboard");
  EXPECT_EQ(SystemCollectionKind({0x01, 0x07}), "keypad");
  EXPECT_EQ(SystemCollectionKind({0x01, 0x02}), "mouse");
  EXPECT_EQ(SystemCollectionKind({0x01, 0x01}), "pointer");
  EXPECT_EQ(SystemCollectionKind({0x01, 0x05}), std::nullopt);  // game pad
  EXPECT_EQ(SystemCollectionKind({0x0C, 0x01}), std::nullopt);
  EXPECT_EQ(SystemCollectionKind({0xFF00, 0x06}), std::nullopt);
}

TEST(OutputReportLengthTest, FixtureDescriptorsGiveTheirLength) {
  for (const int length : {2, 8, 17, 65, 4096}) {
    const auto expected = static_cast<std::uint16_t>(length);
    EXPECT_EQ(OutputReportByteLength(testing::DescriptorWithOutputLength(expected)), expected);
  }
}

}  // namespace
}  // namespace stripe
