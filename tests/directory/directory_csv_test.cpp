/*
 * Checks the directory's CSV export and import, starting with the mode names and the row reader
 * they rest on. An import takes the CSV text and the directory to merge into, and gives back the
 * merged directory with its counts, the skipped rows and a refusal text that is empty on success.
 * Formatted directories are compared, so differences show as they would on disk. Random
 * directories at the end go out and back in.
 */
#include "directory/directory_csv.h"

#include <gtest/gtest.h>

#include <random>

#include "directory/csv_modes.h"
#include "directory/csv_rows.h"
#include "model/directory_file.h"
#include "platform/device_error.h"

namespace civ {
namespace {

const std::string kHeader = std::string(kCsvHeader) + "\r\n";

// Sets count to the highest slot given; slots left out remain default entries, as slot 2 does when
// 1 and 3 are filled.
StationDirectory DirectoryOf(std::initializer_list<std::pair<int, StationEntry>> slots) {
  StationDirectory directory;
  for (const auto& [slot, entry] : slots) {
    directory.Slot(slot) = entry;
    if (directory.count < static_cast<float>(slot)) directory.count = static_cast<float>(slot);
  }
  return directory;
}

TEST(CsvModes, MapBothWays) {
  const std::pair<const char*, const char*> exported[] = {
      {"FM", "FM"}, {"FMN", "NFM"}, {"AM", "AM"}, {"SSB", "USB"}, {"fm", "fm"}};
  for (const auto& [form, csv] : exported) EXPECT_EQ(CsvModeOf(form), csv) << form;
  // Import matches case exactly, so nfm has no counterpart, and FMN is the directory's spelling,
  // not the CSV's. Several CSV modes share one directory mode: USB, LSB and CW all become SSB,
  // which exports as USB.
  const std::pair<const char*, std::optional<std::string>> imported[] = {
      {"FM", "FM"},       {"NFM", "FMN"},        {"WFM", "FM"},        {"AM", "AM"},
      {"USB", "SSB"},     {"LSB", "SSB"},        {"CW", "SSB"},        {"DV", std::nullopt},
      {"", std::nullopt}, {"nfm", std::nullopt}, {"FMN", std::nullopt}};
  for (const auto& [csv, form] : imported) EXPECT_EQ(DirectoryModeOf(csv), form) << csv;
}

TEST(CsvRows, ReadQuotesEmbeddedCommasAndEitherLineEnd) {
  const auto rows = ReadCsvRows("a, b ,\"c,\"\"d\"\"\"\r\n\r\n\"two\r\nlines\",x\ny");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"a", "b", "c,\"d\""}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"two\r\nlines", "x"}));
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"y"}));
  // Rows are numbered as records: neither the blank line nor the line break inside the quoted
  // field adds to the number, so y is row 3.
  EXPECT_EQ(rows[2].number, 3);
  const std::pair<const char*, const char*> written[] = {{"PLAIN", "PLAIN"},
                                                         {"A,B", "\"A,B\""},
                                                         {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
                                                         {" X", "\" X\""},
                                                         {"", ""}};
  for (const auto& [field, csv] : written) EXPECT_EQ(CsvField(field), csv) << field;
}

TEST(DirectoryCsv, ExportsFilledSlotsWithNeutralColumns) {
  // Slot 4 counts as unfilled and gives no row. Frequencies are written with six decimals and
  // without leading zeros, so 0118.100 becomes 118.100000.
  const auto directory = DirectoryOf(
      {{1, {"WX, ONE", "162.55", "FMN"}}, {3, {"TOWER", "0118.100", "AM"}}, {4, {"", "", ""}}});
  EXPECT_EQ(DirectoryToCsv(directory),
            kHeader +
                "1,\"WX, ONE\",162.550000,,0.000000,,88.5,88.5,023,NN,NFM,5.00,,,,,\r\n"
                "3,TOWER,118.100000,,0.000000,,88.5,88.5,023,NN,AM,5.00,,,,,\r\n");
}

TEST(DirectoryCsv, ImportsGoodRowsAndTellsEachSkippedOneByItsRow) {
  // The header is row 1, so LOW is row 5. The row without a Location takes the lowest free slot,
  // 1, while a Location of 0 is skipped as out of range. Rows 2, 3, 4, 10 and 11 get in, the last
  // two with a name cut to 30 characters and with quotes turned into apostrophes.
  const std::string csv =
      "Location,Name,Frequency,Mode\n"
      "5,TOWER,118.100000,AM\n"
      ",NEXT FREE,146.520000,NFM\n"
      "2,\"A, B\",0145.5,USB\n"
      "7,LOW,24.999,FM\n"
      "8,HIGH,1296.1,FM\n"
      "9,DIGITAL,145.5,DV\n"
      "0,ZERO,145.5,FM\n"
      "10,ODD,14x5,FM\n"
      "11,A NAME LONGER THAN THIRTY LETTERS,999.999,WFM\n"
      "12,\"\"\"QUOTED\"\", HERE\",25,CW\n";
  const CsvImport result = ImportCsv(csv, StationDirectory{});
  EXPECT_EQ(result.refusal, "");
  EXPECT_EQ(result.imported, 5);
  EXPECT_EQ(result.replaced, 0);
  EXPECT_EQ(result.skipped, (std::vector<std::string>{
                                "row 5: frequency 24.999 MHz is outside 25 to 999.999 MHz",
                                "row 6: frequency 1296.1 MHz is outside 25 to 999.999 MHz",
                                "row 7: mode 'DV' has no counterpart on the receiver",
                                "row 8: location 0 is not a slot from 1 to 481",
                                "row 9: frequency '14x5' is not a number of MHz",
                            }));
  const auto expected = DirectoryOf({{1, {"NEXT FREE", "146.52", "FMN"}},
                                     {2, {"A, B", "145.5", "SSB"}},
                                     {5, {"TOWER", "118.1", "AM"}},
                                     {11, {"A NAME LONGER THAN THIRTY LETT", "999.999", "FM"}},
                                     {12, {"'QUOTED', HERE", "25", "SSB"}}});
  EXPECT_EQ(FormatDirectory(result.directory), FormatDirectory(expected));
}

TEST(DirectoryCsv, ControlCharactersInANameBecomeBlanksSoTheFileStillReads) {
  // A 1A would end R7000.DIR where it stands, and the next start would
  // refuse the whole directory; a CR or LF would split the entry's line.
  const std::string csv = std::string("Location,Name,Frequency,Mode\n") +
                          "1,\"WX\x1A"
                          "ONE\",162.55,NFM\n" +
                          "2,\"TWO\r\nLINES\",145.5,FM\n" + "3,AFTER,146.52,FM\n";
  const CsvImport result = ImportCsv(csv, StationDirectory{});
  ASSERT_EQ(result.refusal, "");
  // Each control character becomes its own blank, so CR LF leaves two between TWO and LINES.
  const auto expected = DirectoryOf({{1, {"WX ONE", "162.55", "FMN"}},
                                     {2, {"TWO  LINES", "145.5", "FM"}},
                                     {3, {"AFTER", "146.52", "FM"}}});
  EXPECT_EQ(FormatDirectory(result.directory), FormatDirectory(expected));
  // Reading the result back proves that AFTER, which follows the two odd names, is still reached.
  EXPECT_EQ(ParseDirectory(FormatDirectory(result.directory)), expected);
}

TEST(DirectoryCsv, CountsReplacementsAndRefusesAHeaderWithoutTheColumns) {
  const auto into = DirectoryOf({{1, {"OLD", "145.5", "FM"}}, {2, {"SAME", "146.52", "FM"}}});
  const CsvImport result =
      ImportCsv("Location,Name,Frequency,Mode\r\n1,NEW,145.5,FM\r\n2,SAME,146.520000,FM\r\n", into);
  // The unchanged station in slot 2 counts as imported but not as replaced, since 146.520000 and
  // 146.52 are the same frequency.
  EXPECT_EQ(result.imported, 2);
  EXPECT_EQ(result.replaced, 1);
  EXPECT_EQ(result.directory.Slot(1).name, "NEW");

  for (const char* csv : {"", "Location,Name,Mode\r\n1,X,FM\r\n"})
    EXPECT_NE(ImportCsv(csv, into).refusal, "") << csv;
}

// Tries the name in a one-station directory. It fails if reading throws or if the name comes back
// different, so both kinds of damage are caught.
bool FileCarries(const std::string& name) {
  try {
    return ParseDirectory(FormatDirectory(DirectoryOf({{1, {name, "145.5", "FM"}}})))
               .Slot(1)
               .name == name;
  } catch (const DeviceError&) {
    return false;  // an opening quote never closed
  }
}

// Directories the file itself carries, with frequencies in their shortest
// form: export then import into an empty directory gives the same bytes, and
// into the very same directory changes nothing.
TEST(DirectoryCsv, RoundTripsEveryDirectoryInShortestForm) {
  std::mt19937 random(7000);
  const std::string letters = "ABCXYZ019 ,\"'-/";
  const char* modes[] = {"AM", "FM", "FMN", "SSB"};
  for (int trial = 0; trial < 300; ++trial) {
    StationDirectory directory;
    const int count = 1 + static_cast<int>(random() % 40);
    directory.count = static_cast<float>(count);
    for (int slot = 1; slot <= count; ++slot) {
      // The last slot is never left empty: the import knows the count only from the stations it
      // places, and a smaller count would change the bytes.
      if (slot != count && random() % 3 == 0) continue;
      std::string name;
      // At most 30 characters, so the import has nothing to cut.
      for (unsigned k = random() % 31; k > 0; --k) name += letters[random() % letters.size()];
      // Quotes are removed only where the directory file could not give the name back; other
      // quoted names go through the round trip as they are.
      if (!FileCarries(name)) std::erase(name, '"');
      // Counted in kilohertz, from 25.000 to 999.999 MHz, which is just the range the import
      // accepts.
      const unsigned hertzSteps = 25'000 + static_cast<unsigned>(random() % 975'000);
      std::string frequency = std::to_string(hertzSteps / 1000);
      if (const unsigned fraction = hertzSteps % 1000; fraction != 0) {
        // Adding 1000 keeps leading zeros: 25,005 has a fraction of 5, which becomes 1005, then
        // 005. For 146,520 the trailing zero is dropped and 146.52 remains.
        std::string digits = std::to_string(1000 + fraction).substr(1);
        frequency += '.';
        frequency += digits.substr(0, digits.find_last_not_of('0') + 1);
      }
      directory.Slot(slot) = {name, frequency, modes[random() % 4]};
    }
    // Settles that the directory's own format carries this data before the CSV is put to the test.
    ASSERT_EQ(ParseDirectory(FormatDirectory(directory)), directory);
    const std::string csv = DirectoryToCsv(directory);
    const CsvImport fresh = ImportCsv(csv, StationDirectory{});
    ASSERT_EQ(FormatDirectory(fresh.directory), FormatDirectory(directory)) << csv;
    EXPECT_TRUE(fresh.skipped.empty());
    const CsvImport again = ImportCsv(csv, directory);
    // Rows equal to what a slot holds may count as imported, so the check is on replacements and
    // on the bytes.
    EXPECT_EQ(again.replaced, 0);
    EXPECT_EQ(FormatDirectory(again.directory), FormatDirectory(directory));
  }
}

}  // namespace
}  // namespace civ
