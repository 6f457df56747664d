/*
 * Checks the way between the station directory and CSV text from the bottom up: mode names, rows
 * and quoting, the character set, then whole exports and imports, and last the commands that read
 * and write files. An import takes CSV text and an existing directory and gives back a new
 * directory with counts, skipped rows and notes. Directories are mostly compared in their
 * formatted form, so a test sees the bytes that would reach the disk. The random round trips at
 * the end tie both directions together.
 */
#include "csv/directory_csv.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "csv/csv_commands.h"
#include "csv/csv_modes.h"
#include "csv/csv_names.h"
#include "csv/csv_rows.h"
#include "link/receiver_profile.h"
#include "model/directory_file.h"
#include "platform/device_error.h"
#include "support/in_memory_files.h"

namespace civ {
namespace {

// Exports are compared with the full header and CR LF line ends. Imports here get by with four
// columns and bare LF. The header is row 1, so the first station of a test list is reported as row
// 2.
const std::string kHeader = std::string(kCsvHeader) + "\r\n";
const std::string kShortHeader = "Location,Name,Frequency,Mode\n";

// Raises count to the highest slot given, whatever the order of the list; slots left out stay
// default entries. Slots 1, 3 and 500 give a count of 500.
StationDirectory DirectoryOf(std::initializer_list<std::pair<int, StationEntry>> slots) {
  StationDirectory directory;
  for (const auto& [slot, entry] : slots) {
    directory.Slot(slot) = entry;
    if (directory.count < static_cast<float>(slot)) directory.count = static_cast<float>(slot);
  }
  return directory;
}

// The two directions are not mirror images. USB, LSB and CW all come in as SSB, which goes out as
// USB, and WFM comes in as plain FM. FMN is the directory's own spelling, so as a CSV mode it has
// no counterpart, just like DV. Import ignores case, while export hands a lower-case fm through
// unchanged.
TEST(CsvModes, MapBothWaysInAnyCase) {
  const std::pair<const char*, const char*> exported[] = {
      {"FM", "FM"}, {"FMN", "NFM"}, {"AM", "AM"}, {"SSB", "USB"}, {"fm", "fm"}};
  for (const auto& [form, csv] : exported) EXPECT_EQ(CsvModeOf(form), csv) << form;
  const std::pair<const char*, std::optional<std::string>> imported[] = {
      {"FM", "FM"},       {"NFM", "FMN"},        {"WFM", "FM"},         {"AM", "AM"},
      {"USB", "SSB"},     {"LSB", "SSB"},        {"CW", "SSB"},         {"nfm", "FMN"},
      {"Usb", "SSB"},     {"wFm", "FM"},         {"cw", "SSB"},         {"DV", std::nullopt},
      {"", std::nullopt}, {"FMN", std::nullopt}, {"NFMX", std::nullopt}};
  for (const auto& [csv, form] : imported) EXPECT_EQ(DirectoryModeOf(csv), form) << csv;
}

TEST(CsvRows, ReadQuotesEmbeddedCommasAndEitherLineEnd) {
  // Blanks around an unquoted field are dropped, a doubled quote inside quotes stands for one, and
  // the last row needs no line end.
  const auto rows = ReadCsvRows("a, b ,\"c,\"\"d\"\"\"\r\n\r\n\"two\r\nlines\",x\ny");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"a", "b", "c,\"d\""}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"two\r\nlines", "x"}));
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"y"}));
  EXPECT_EQ((std::vector{rows[0].number, rows[1].number, rows[2].number}), (std::vector{1, 3, 5}));
  // A leading blank calls for quotes because reading would otherwise trim it away.
  const std::pair<const char*, const char*> written[] = {{"PLAIN", "PLAIN"},
                                                         {"A,B", "\"A,B\""},
                                                         {"SAY \"HI\"", "\"SAY \"\"HI\"\"\""},
                                                         {" X", "\" X\""},
                                                         {"", ""}};
  for (const auto& [field, csv] : written) EXPECT_EQ(CsvField(field), csv) << field;
}

// A # line is a comment only where a record could start: its quote opens
// nothing, and a quoted field's later line starting with # is still field.
TEST(CsvRows, PassOverCommentLinesButNotAQuotedFieldsLines) {
  const auto rows = ReadCsvRows("# the club's \"list\r\nh1,h2\r\n\"a\n#b\",c\n#x,y\nd,e");
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"h1", "h2"}));
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"a\n#b", "c"}));
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"d", "e"}));
  EXPECT_EQ((std::vector{rows[0].number, rows[1].number, rows[2].number}), (std::vector{2, 3, 6}));
}

TEST(CsvNames, ComeFromUtf8IntoThePcCharacterSet) {
  struct Case {
    const char* utf8;
    const char* pc;
    bool unknown;
  };
  // A character the set lacks becomes one question mark, however many bytes it took, while
  // malformed input gives one for each bad byte: the five bytes of the overlong and surrogate
  // forms give five. Control characters become blanks without raising the unknown flag, so 1A, CR,
  // LF and a plain 7F cost nothing but their place. U+2302 is different: it is a real character
  // whose code in the set is 7F.
  const Case cases[] = {
      {"TOWER", "TOWER", false},
      {"Caf\u00E9 M\u00FCller Se\u00F1or 10\u00B0", "Caf\x82 M\x81ller Se\xA4or 10\xF8", false},
      {"\u263A\u2302\u00A0", "\x01\x7F\xFF", false},
      {"\u65E5\u672C", "??", true},             // not in the set
      {"A\u2192B\u25D9\u266A", "A?B??", true},  // 1A, 0A and 0D: the file cannot hold them
      {"\xFF"
       "A\xC3",
       "?A?", true},                            // not UTF-8, and cut short
      {"\xC0\xAF\xED\xA0\x80", "?????", true},  // overlong, surrogate
      {"\xF0\x9F\x93\xBB", "?", true},          // past the set's plane
      {"WX\x1A"
       "ONE\r\n\x7F",
       "WX ONE   ", false},
  };
  for (const auto& [utf8, pc, unknown] : cases) {
    const PcName name = PcNameOfUtf8(utf8);
    EXPECT_EQ(name.name, pc) << utf8;
    EXPECT_EQ(name.unknown, unknown) << utf8;
  }
  // Every code the file holds goes out and comes back as itself.
  for (int code = 1; code < 256; ++code) {
    if (code == 0x0A || code == 0x0D || code == 0x1A) continue;
    const std::string one(1, static_cast<char>(code));
    // Code 7F cannot go out as a plain 7F, which would come back as a blank; it needs a character
    // such as U+2302. This keeps the two tables in step.
    EXPECT_EQ(PcNameOfUtf8(Utf8OfPcName(one)).name, one) << code;
  }
}

TEST(DirectoryCsv, ExportsFilledSlotsInTheCurrentLayoutWithNeutralColumns) {
  // Slot 4 is within the count but empty, so it must give no row. The leading zero of 0118.100
  // goes, and each frequency gets six decimals.
  const auto directory = DirectoryOf({{1, {"WX, ONE", "162.55", "FMN"}},
                                      {3, {"CAF\x82", "0118.100", "AM"}},
                                      {4, {"", "", ""}},
                                      {500, {"LAST", "999.999", "SSB"}}});
  EXPECT_EQ(DirectoryToCsv(directory),
            kHeader +
                "1,\"WX, ONE\",162.550000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,NFM,5.00,,,,,"
                ",,\r\n"
                "3,CAF\u00E9,118.100000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,AM,5.00,,,,,,,"
                "\r\n"
                "500,LAST,999.999000,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,USB,5.00,,,,,,,"
                "\r\n");
  // Index 0 is the header, so this is the first station. The comma inside its quoted name must not
  // add a 22nd field.
  EXPECT_EQ(ReadCsvRows(DirectoryToCsv(directory))[1].fields.size(), 21u);
}

TEST(DirectoryCsv, ImportsGoodRowsAndTellsEachSkippedOneByItsRow) {
  // Rows 3 to 6 each fail for one reason and are skipped; rows 7 to 9 are noted but still
  // imported, which with row 2 makes four. Both ends of the range are allowed: 25 and 999.999 pass
  // where 24.999 does not.
  const std::string csv = kShortHeader +
                          "5,TOWER,118.100000,AM\n"
                          "7,LOW,24.999,FM\n"
                          "8,HIGH,1296.1,FM\n"
                          "9,DIGITAL,145.5,DV\n"
                          "10,ODD,14x5,FM\n"
                          "11,A NAME LONGER THAN THIRTY LETTERS,999.999,WFM\n"
                          "12,\"\"\"QUOTED\"\", HERE\",25,CW\n"
                          "13,Caf\u00E9 \u65E5,146.52,usb\n";
  const CsvImport result = ImportCsv(csv, StationDirectory{}, R7000Profile());
  EXPECT_EQ(result.refusal, "");
  EXPECT_EQ(result.imported, 4);
  EXPECT_EQ(result.replaced, 0);
  EXPECT_EQ(result.skipped, (std::vector<std::string>{
                                "row 3: frequency 24.999 MHz is outside 25 to 999.999 MHz",
                                "row 4: frequency 1296.1 MHz is outside 25 to 999.999 MHz",
                                "row 5: mode 'DV' has no counterpart on the receiver",
                                "row 6: frequency '14x5' is not a number of MHz",
                            }));
  EXPECT_EQ(result.notes, (std::vector<std::string>{
                              "row 7: name cut to 30 characters: 'A NAME LONGER THAN THIRTY LETT'",
                              "row 8: double quotes in the name became apostrophes",
                              "row 9: name 'Caf\u00E9 ?' has ? for what the PC character set lacks",
                          }));
  // Frequencies are stored in their shortest form, so 118.100000 becomes 118.1. Slots keep the
  // Locations given, with gaps between them.
  const auto expected = DirectoryOf({{5, {"TOWER", "118.1", "AM"}},
                                     {11, {"A NAME LONGER THAN THIRTY LETT", "999.999", "FM"}},
                                     {12, {"'QUOTED', HERE", "25", "SSB"}},
                                     {13, {"Caf\x82 ?", "146.52", "SSB"}}});
  EXPECT_EQ(FormatDirectory(result.directory), FormatDirectory(expected));
}

// A memory editor numbers from 0; hand-merged lists repeat Locations. Such
// rows, and those without a Location, come after the others, lowest free
// slot first, and no station is lost or taken for a replacement.
TEST(DirectoryCsv, PlacesRowsWithoutAUsableLocationAfterTheOthers) {
  const auto into = DirectoryOf({{1, {"HELD", "145.5", "FM"}}});
  // Rows 3 and 8 have usable Locations and claim slots 3 and 500 first. The others then follow in
  // file order: slot 1 is held, so GUARD gets 2, and the next ones step over TOWER's 3 to 4, 5, 6
  // and 7. Placing GUARD and the rest as they are read could take a slot that a later row asks for
  // by number.
  const std::string csv = kShortHeader +
                          "0,GUARD,121.5,AM\n"
                          "3,TOWER,118.1,AM\n"
                          ",NO SLOT,146.52,NFM\n"
                          "3,GROUND,121.9,AM\n"
                          "501,BEYOND,162.55,NFM\n"
                          "x,WORD,162.4,NFM\n"
                          "500,LAST,999.999,FM\n";
  const CsvImport result = ImportCsv(csv, into, R7000Profile());
  EXPECT_EQ(result.skipped, std::vector<std::string>{});
  EXPECT_EQ(result.replaced, 0);
  EXPECT_EQ(result.notes, (std::vector<std::string>{
                              "row 2: location 0 is not a slot from 1 to 500; put in slot 2",
                              "row 4: no location; put in slot 4",
                              "row 5: location 3 is row 3's already; put in slot 5",
                              "row 6: location 501 is not a slot from 1 to 500; put in slot 6",
                              "row 7: location x is not a slot from 1 to 500; put in slot 7",
                          }));
  const auto expected = DirectoryOf({{1, {"HELD", "145.5", "FM"}},
                                     {2, {"GUARD", "121.5", "AM"}},
                                     {3, {"TOWER", "118.1", "AM"}},
                                     {4, {"NO SLOT", "146.52", "FMN"}},
                                     {5, {"GROUND", "121.9", "AM"}},
                                     {6, {"BEYOND", "162.55", "FMN"}},
                                     {7, {"WORD", "162.4", "FMN"}},
                                     {500, {"LAST", "999.999", "FM"}}});
  EXPECT_EQ(FormatDirectory(result.directory), FormatDirectory(expected));

  // With no slot free, a row without a Location is skipped; it must not push out a station.
  StationDirectory full;
  full.count = kDirectorySlots;
  for (StationEntry& entry : full.entries) entry = {"FULL", "145.5", "FM"};
  EXPECT_EQ(ImportCsv(kShortHeader + ",NEW,146.52,FM\n", full, R7000Profile()).skipped,
            std::vector<std::string>{"row 2: no location, and no slot from 1 to 500 is free"});
}

TEST(DirectoryCsv, CountsReplacementsAndStationsAlreadyThere) {
  const auto into = DirectoryOf({{1, {"OLD", "145.5", "FM"}}, {2, {"SAME", "0146.520", "FM"}}});
  // Stations are compared by value: 0146.520 FM and 146.520000 fm are the same one. Row 3 finds it
  // in its own slot. Row 4 has no Location but finds it in slot 2, so slot 3 stays empty. A
  // replacement counts as imported as well, hence 1 and 1 for NEW.
  const CsvImport result =
      ImportCsv(kShortHeader + "1,NEW,145.5,FM\n2,SAME,146.520000,fm\n,SAME,146.52,FM\n", into,
                R7000Profile());
  EXPECT_EQ(result.imported, 1);
  EXPECT_EQ(result.replaced, 1);
  EXPECT_EQ(result.alreadyThere, 2);
  EXPECT_EQ(result.directory.Slot(1).name, "NEW");
  EXPECT_EQ(result.directory.Slot(3), StationEntry{});

  // Without a header naming the needed columns the whole import is refused, even if rows follow;
  // the last text lacks Frequency.
  for (const char* csv : {"", "# only a comment\n", "Location,Name,Mode\r\n1,X,FM\r\n"})
    EXPECT_NE(ImportCsv(csv, into, R7000Profile()).refusal, "") << csv;
}

// "Already there" is judged against the directory as the import leaves it:
// a station that the file's own replacements would take away is written,
// in the rows' either order, so a forced import loses no station it holds.
TEST(DirectoryCsv, AStationTheImportWouldReplaceIsNotAlreadyThere) {
  const StationEntry kOld{"NOAA WX1", "162.55", "FMN"};
  const StationEntry kRenamed{"WEATHER 1", "162.55", "FMN"};
  const auto into = DirectoryOf({{5, kOld}, {9, {"TOWER", "118.1", "AM"}}});
  struct Case {
    const char* name;
    std::string rows;
    StationDirectory expected;
    std::vector<std::string> notes;
  };
  // In the first two cases the old station sits in slot 5, which the rename overwrites, so its row
  // at 20 must be written. In the third both rows want slot 5: the first keeps it and the old
  // station moves to slot 1, the lowest free. In the swap each station would be lost to the
  // other's row, so both are written. In the last nothing touches slot 5, so the row for slot 9
  // counts as already there and TOWER keeps its place.
  const Case cases[] = {
      {"renamed at its place, the old name further down",
       "5,WEATHER 1,162.55,NFM\n20,NOAA WX1,162.55,NFM\n",
       DirectoryOf({{5, kRenamed}, {9, {"TOWER", "118.1", "AM"}}, {20, kOld}}),
       {}},
      {"the old name first",
       "20,NOAA WX1,162.55,NFM\n5,WEATHER 1,162.55,NFM\n",
       DirectoryOf({{5, kRenamed}, {9, {"TOWER", "118.1", "AM"}}, {20, kOld}}),
       {}},
      {"the old name where another row is",
       "5,WEATHER 1,162.55,NFM\n5,NOAA WX1,162.55,NFM\n",
       DirectoryOf({{1, kOld}, {5, kRenamed}, {9, {"TOWER", "118.1", "AM"}}}),
       {"row 3: location 5 is row 2's already; put in slot 1"}},
      {"two stations swapped",
       "5,TOWER,118.1,AM\n9,NOAA WX1,162.55,NFM\n",
       DirectoryOf({{5, {"TOWER", "118.1", "AM"}}, {9, kOld}}),
       {}},
      {"a station kept elsewhere stays where it was", "9,NOAA WX1,162.55,NFM\n", into, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvImport result = ImportCsv(kShortHeader + c.rows, into, R7000Profile());
    EXPECT_EQ(FormatDirectory(result.directory), FormatDirectory(c.expected));
    EXPECT_EQ(result.notes, c.notes);
  }
}

TEST(CsvCommands, ASecondImportOfTheSameFileChangesNothing) {
  test::InMemoryFiles files;
  files.Put(kDirectoryFileName, " 0 \r\n");
  // The third row is out of range. It is skipped on each run, yet the command still returns 0,
  // because a skipped row is no failure.
  files.Put("list.csv", kShortHeader + ",GUARD,121.5,AM\n,TOWER,118.1,am\n,BAD,1,AM\n");
  std::vector<std::string> said;
  std::vector<std::string> warned;
  const auto say = [&](const std::string& line) { said.push_back(line); };
  const auto warn = [&](const std::string& line) { warned.push_back(line); };
  ASSERT_EQ(ImportCsvFile(files, R7000Profile(), "list.csv", false, say, warn), 0);
  const std::string first = files.Get(kDirectoryFileName);
  EXPECT_EQ(said.back(), "2 rows imported, 1 skipped, 0 replaced, into R7000.DIR");
  ASSERT_EQ(ImportCsvFile(files, R7000Profile(), "list.csv", false, say, warn), 0);
  EXPECT_EQ(said.back(), "nothing written: 2 rows already in R7000.DIR, 1 skipped");
  // One write in all: the second run must leave the file alone, not write the same bytes again.
  EXPECT_EQ(files.WriteCount(kDirectoryFileName), 1);
  EXPECT_EQ(files.Get(kDirectoryFileName), first);

  // GUARD is found in the directory although its row gives no Location, so MARINE is the one row
  // written.
  files.Put("more.csv", kShortHeader + ",GUARD,121.5,AM\n,MARINE,156.8,FM\n");
  ASSERT_EQ(ImportCsvFile(files, R7000Profile(), "more.csv", false, say, warn), 0);
  EXPECT_EQ(said.back(), "1 row imported, 1 already there, 0 skipped, 0 replaced, into R7000.DIR");
}

// Each refusal names the way forward: the rows and slots to look at, and
// --force.
TEST(CsvCommands, RefusalsNameTheRowsAndTheForce) {
  test::InMemoryFiles files;
  files.Put(kDirectoryFileName, FormatDirectory(DirectoryOf({{1, {"A", "145.5", "FM"}},
                                                             {2, {"B", "145.6", "FM"}},
                                                             {3, {"C", "145.7", "FM"}},
                                                             {9, {"D", "145.8", "FM"}},
                                                             {12, {"E", "145.9", "FM"}}})));
  std::vector<std::string> warned;
  const auto say = [](const std::string&) {};
  const auto warn = [&](const std::string& line) { warned.push_back(line); };
  struct Case {
    std::string rows;
    std::string refusal;
  } cases[] = {
      {"12,NEW,146.5,FM\n",
       "nothing written: 1 row would replace a station in R7000.DIR (row 2 into slot 12); "
       "--force replaces them"},
      {"2,X,146.5,FM\n,FREE,146.6,FM\n1,Y,146.7,FM\n3,Z,146.8,FM\n",
       "nothing written: 3 rows would replace stations in R7000.DIR (row 2 into slot 2, row 4 "
       "into slot 1, row 5 into slot 3); --force replaces them"},
      {"1,V,146.1,FM\n2,W,146.2,FM\n3,X,146.3,FM\n9,Y,146.4,FM\n12,Z,146.5,FM\n",
       "nothing written: 5 rows would replace stations in R7000.DIR (row 2 into slot 1, row 3 "
       "into slot 2, row 4 into slot 3 and 2 more); --force replaces them"},
  };
  for (const Case& c : cases) {
    files.Put("list.csv", kShortHeader + c.rows);
    warned.clear();
    // One replacement without the force holds back the whole import, harmless rows included, so no
    // case below writes to the directory file.
    EXPECT_EQ(ImportCsvFile(files, R7000Profile(), "list.csv", false, say, warn), 1);
    ASSERT_FALSE(warned.empty());
    EXPECT_EQ(warned.back(), c.refusal) << c.rows;
  }
  EXPECT_EQ(files.WriteCount(kDirectoryFileName), 0);

  files.Put("out.csv", "mine");
  try {
    // The export refuses by throwing, where the import returned 1, and it must do so before it
    // touches the file.
    ExportCsvFile(
        files, "out.csv", false, [](const std::string&) {}, say);
    ADD_FAILURE() << "an existing file was not refused";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileAlreadyExists);
    EXPECT_EQ(error.subject(), "out.csv");
    EXPECT_EQ(error.detail(), "it exists already; --force replaces it");
  }
  EXPECT_EQ(files.Get("out.csv"), "mine");
}

// Reads in binary, so that CR LF line ends and a byte order mark reach the import as they are. A
// file that cannot be opened gives an empty string, which the caller has to check for.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(CIV_SOURCE_DIR) + "/tests/csv/csv_files/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Files as memory editors and spreadsheets write them: the same stations
// in each, the guard channel at the editor's memory 0.
TEST(DirectoryCsv, ImportsEveryFormOfTheEditorsFiles) {
  const std::pair<const char*, int> fixtures[] = {
      {"current_layout.csv", 2}, {"older_layout.csv", 2},  {"byte_order_mark.csv", 2},
      {"quoted_header.csv", 2},  {"comment_lines.csv", 4}, {"lf_line_ends.csv", 2}};
  const auto expected = DirectoryOf({{1, {"Tower", "118.1", "AM"}},
                                     {2, {"Caf\x82 Ground", "121.9", "AM"}},
                                     {3, {"NOAA WX1", "162.55", "FMN"}},
                                     {4, {"Marine 16", "156.8", "FM"}},
                                     {5, {"Guard", "121.5", "AM"}}});
  // The number beside each file is the row of its guard channel: 2 right under the header, 4 where
  // comment lines push it down. The other four stations take slots 1 to 4, so Location 0 ends up
  // in slot 5.
  for (const auto& [file, guardRow] : fixtures) {
    const std::string csv = Fixture(file);
    ASSERT_FALSE(csv.empty()) << file;
    const CsvImport result = ImportCsv(csv, StationDirectory{}, R7000Profile());
    EXPECT_EQ(result.refusal, "") << file;
    EXPECT_EQ(result.skipped, std::vector<std::string>{}) << file;
    EXPECT_EQ(result.notes, std::vector<std::string>{"row " + std::to_string(guardRow) +
                                                     ": location 0 is not a slot from 1 to "
                                                     "500; put in slot 5"})
        << file;
    EXPECT_EQ(FormatDirectory(result.directory), FormatDirectory(expected)) << file;
    // On the second pass the guard's Location is still unusable, but the station is recognised in
    // slot 5 and is not added again.
    EXPECT_EQ(ImportCsv(csv, result.directory, R7000Profile()).alreadyThere, 5) << file;
  }
}

// Any PC code the file holds, weighted to the characters that call for
// quotes in either file.
std::string RandomName(std::mt19937& random) {
  const std::string tricky = " ,\"'\t\xFF";
  std::string name;
  // Names have 0 to 30 characters, so the import never cuts one and the round trip can demand that
  // there are no notes.
  for (unsigned k = random() % 31; k > 0; --k) {
    char c = random() % 3 == 0 ? tricky[random() % tricky.size()]
                               : static_cast<char>(1 + random() % 255);
    // These three codes cannot stand in the directory file. Code 0 is never drawn, as the draw
    // starts at 1.
    if (c == 0x0A || c == 0x0D || c == 0x1A) c = 'A';
    name += c;
  }
  // Quotes go only from names that would not read back from the directory file. The other names
  // keep theirs, so the round trip also checks that the import leaves such quotes alone instead of
  // turning them into apostrophes.
  if (!FieldReadsBack(name)) std::erase(name, '"');
  return name;
}

std::string RandomShortestFrequency(std::mt19937& random) {
  // One MHz is 100,000 of these units, so 14,652,000 is 146.52 MHz and the smallest draw is 25
  // MHz.
  const unsigned tenHertz = 2'500'000 + static_cast<unsigned>(random() % 97'500'000);
  std::string text = std::to_string(tenHertz / 100'000);
  if (const unsigned fraction = tenHertz % 100'000; fraction != 0) {
    // Mostly whole kilohertz, as stations are listed.
    const unsigned kept = random() % 4 == 0 ? fraction : fraction - fraction % 100;
    // Rounding down to whole kilohertz can leave nothing, as with a fraction of 45; the text must
    // then be 146 and not end in a point.
    if (kept != 0) {
      // Adding 100,000 and dropping the first digit keeps the leading zeros: 500 becomes 100500,
      // then 00500, and without its trailing zeros 005, as in 25.005.
      const std::string digits = std::to_string(100'000 + kept).substr(1);
      text += '.' + digits.substr(0, digits.find_last_not_of('0') + 1);
    }
  }
  return text;
}

// Directories the file itself carries, with frequencies in their shortest
// form: export then import into an empty directory gives the same bytes, and
// into the very same directory changes nothing. The first trial is a full
// 500 slots; the rest are of any size.
TEST(DirectoryCsv, RoundTripsEveryDirectoryInShortestForm) {
  // The fixed seed makes a failing trial come back the same on the next run.
  std::mt19937 random(7000);
  const char* modes[] = {"AM", "FM", "FMN", "SSB"};
  for (int trial = 0; trial < 12; ++trial) {
    StationDirectory directory;
    const int count = trial == 0 ? kDirectorySlots : 1 + static_cast<int>(random() % 500);
    directory.count = static_cast<float>(count);
    for (int slot = 1; slot <= count; ++slot) {
      // The last slot is always filled. An import can tell the count only from the stations it
      // places, so an empty last slot would come back with a smaller count and other bytes.
      if (slot != count && trial != 0 && random() % 3 == 0) continue;
      directory.Slot(slot) = {RandomName(random), RandomShortestFrequency(random),
                              modes[random() % 4]};
    }
    // Makes sure first that the directory survives its own file format; otherwise a failure below
    // could not be laid to the CSV.
    ASSERT_EQ(ParseDirectory(FormatDirectory(directory)), directory);
    const std::string csv = DirectoryToCsv(directory);
    const CsvImport fresh = ImportCsv(csv, StationDirectory{}, R7000Profile());
    ASSERT_EQ(FormatDirectory(fresh.directory), FormatDirectory(directory)) << csv;
    EXPECT_TRUE(fresh.skipped.empty());
    EXPECT_TRUE(fresh.notes.empty());
    const CsvImport again = ImportCsv(csv, directory, R7000Profile());
    // Each row must be found as already there, so neither count may move.
    EXPECT_EQ(again.imported + again.replaced, 0);
    EXPECT_EQ(FormatDirectory(again.directory), FormatDirectory(directory));
  }
}

}  // namespace
}  // namespace civ
