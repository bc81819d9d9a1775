/*
 * Checks Fixed4, a number held as a count of ten-thousandths, and the helpers for values the
 * program stores: the text form of reals, depths from marker positions, and file names. Expected
 * results are written out as literals, and the text test also sends values through a file on a
 * temporary drive and back.
 */
#include <gtest/gtest.h>

#include "common/depth_value.h"
#include "common/fixed4.h"
#include "common/path_names.h"
#include "common/text_real_field.h"
#include "platform/rtl/text_file.h"
#include "testing/temp_drive.h"

namespace {

TEST(Fixed4, RoundsHalvesToEven) {
  const struct {
    long double value;
    int64_t raw;
  } cases[] = {
      {60.004L, 600040}, {0.00005L, 0},  {0.00015L, 2},   {0.00025L, 2},
      {-0.00005L, 0},    {-0.00015L, -2}, {-3.5L, -35000},
  };
  for (const auto& c : cases) EXPECT_EQ(Fixed4::FromReal(c.value).raw, c.raw) << double(c.value);
  // 2.54 × 40125 is 101917.5 and goes up to 101918, while 2.54 × 40175 is 102044.5 and goes down
  // to 102044: the even neighbour wins both times.
  const struct {
    long double value;
    int64_t rounded;
  } halves[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
                {2.54L * 40125, 101918}, {2.54L * 40175, 102044}};
  for (const auto& h : halves) EXPECT_EQ(RoundHalfEven(h.value), h.rounded) << double(h.value);
}

TEST(Fixed4, ArithmeticStaysExact) {
  const Fixed4 lpi = Fixed4::FromRaw(600040);
  // Seven times 600040 ten-thousandths is 4200280, that is 420.028, with nothing rounded away.
  EXPECT_EQ((7 * lpi).raw, 4200280);
  EXPECT_EQ((lpi + Fixed4::FromInt(3) - Fixed4::FromRaw(40)).raw, 630000);
  EXPECT_EQ(lpi.ToReal(), 60.004L);
  EXPECT_LT(Fixed4::FromInt(-1), Fixed4{});
}

// Among them are zero, the smallest step (1 is 0.0001) and 12345678901, whose eleven digits fit
// the fifteen of the text field.
constexpr int64_t kRaws[] = {600040, 40000, 0, 1, 12345678901, 51200, 75000};

TEST(TextRealFieldForm, WritesAndReadsBack) {
  EXPECT_EQ(TextRealField(Fixed4::FromRaw(600040)), " 6.00040000000000E+0001");
  EXPECT_EQ(TextRealField(Fixed4::FromInt(4)), " 4.00000000000000E+0000");
  EXPECT_EQ(TextRealField(Fixed4{}), " 0.00000000000000E+0000");
  EXPECT_EQ(TextRealField(Fixed4::FromRaw(-35000)), "-3.50000000000000E+0000");

  TempDrive drive;
  {
    TextFileOut out("c:\\r.txt");
    for (int64_t raw : kRaws)
      WriteFixed4(out, Fixed4::FromRaw(raw));
    // Short plain numbers must be read as well as the full-width fields.
    out.Write(" 4 60.004");
    out.WriteLineEnd();
    out.Close();
  }
  TextFileIn in("c:\\r.txt");
  for (int64_t raw : kRaws)
    EXPECT_EQ(Fixed4::FromReal(in.ReadReal()).raw, raw);
  EXPECT_EQ(Fixed4::FromReal(in.ReadReal()).raw, 40000);
  EXPECT_EQ(Fixed4::FromReal(in.ReadReal()).raw, 600040);
}

// The cases agree with (584 - top) / 2.3 rounded to the nearest integer: top 576 gives 8 / 2.3 =
// 3.48, so 3. A marker further up has a greater depth.
TEST(DepthValue, FromMarkerTop) {
  const struct {
    int32_t top;
    int32_t depth;
  } cases[] = {{9, 250}, {561, 10}, {584, 0}, {0, 254}, {576, 3}, {526, 25}};
  for (const auto& c : cases) EXPECT_EQ(DepthFromMarkerTop(c.top), c.depth) << c.top;
}

TEST(ProgramFileNames, FoldersAndViewFilesHaveTheProgramsNames) {
  EXPECT_EQ(DataFolderPath(kWorkFolder), "c:\\vrex_kx");
  const struct {
    std::string name, expected;
  } cases[] = {
      {DataViewFileName(kWorkFolder, 1), "c:\\vrex_kx\\x1.bmp"},
      {DataViewFileName("other", 15), "c:\\other\\x15.bmp"},
      {ExchangeViewFileName(9), "c:\\sphoto\\x9.bmp"},
      {ResampledViewFileName(kWorkFolder, 12), "c:\\vrex_kx\\v12.bmp"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.name, c.expected);
}

// Only a dot after the last slash starts an extension; cutting /home/u.v/cat at its last dot would
// give /home/u_vrex.bmp, in another folder.
TEST(CompanionName, ReplacesTheExtension) {
  EXPECT_EQ(CompanionPictureName("/home/u/cat.vrex"), "/home/u/cat_vrex.bmp");
  EXPECT_EQ(CompanionPictureName("/home/u/cat"), "/home/u/cat_vrex.bmp");
  EXPECT_EQ(CompanionPictureName("/home/u.v/cat"), "/home/u.v/cat_vrex.bmp");
}

}  // namespace
