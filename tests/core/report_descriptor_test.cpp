#include "report_descriptor.h"

#include <gtest/gtest.h>

#include <vector>

#include "hidraw_tree.h"

namespace stripe {
namespace {

using Bytes = std::vector<std::uint8_t>;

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

TEST(OutputReportLengthTest, FixtureDescriptorsGiveTheirLength) {
  for (const int length : {2, 8, 17, 65, 4096}) {
    const auto expected = static_cast<std::uint16_t>(length);
    EXPECT_EQ(OutputReportByteLength(testing::DescriptorWithOutputLength(expected)), expected);
  }
}

}  // namespace
}  // namespace stripe
