#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "platform/device_error.h"
#include "platform/posix/posix_files.h"
#include "posix_temp_dir.h"

namespace civ::posix {
namespace {

namespace fs = std::filesystem;

class PosixFilesTest : public test::TempDirTest {
 protected:
  static void Put(const std::string& name, const std::string& bytes, mode_t mode = 0644) {
    std::ofstream(name, std::ios::binary) << bytes;
    ::chmod(name.c_str(), mode);
  }
  static std::string Get(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  static mode_t ModeOf(const std::string& name) {
    struct stat status {};
    ::stat(name.c_str(), &status);
    return status.st_mode & 07777;
  }
  // Every name in the directory: a leftover temporary file shows here.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  static ErrorCode CodeOf(const std::function<void()>& operation) {
    try {
      operation();
    } catch (const DeviceError& error) {
      return error.code();
    }
    ADD_FAILURE() << "no DeviceError";
    return ErrorCode::IllegalFunctionCall;
  }

  PosixFiles files;
};

TEST_F(PosixFilesTest, ReadsTheWholeFileByteForByte) {
  const std::string bytes("line 1\r\nNUL \0 and \xFF\r\n", 20);
  Put("R7000.DIR", bytes);
  EXPECT_EQ(files.ReadWhole("R7000.DIR"), bytes);
  Put("EMPTY", "");
  EXPECT_EQ(files.ReadWhole("EMPTY"), "");
}

TEST_F(PosixFilesTest, ReadFailuresCarryTheirCodeAndTheName) {
  try {
    files.ReadWhole("R7000.PIF");
    FAIL() << "no throw";
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code(), ErrorCode::FileNotFound);
    EXPECT_EQ(error.subject(), "R7000.PIF");
  }
  fs::create_directory("SC1C7000.SCR");
  EXPECT_EQ(CodeOf([&] { files.ReadWhole("SC1C7000.SCR"); }), ErrorCode::PathFileAccessError);
  Put("plain", "x");
  EXPECT_EQ(CodeOf([&] { files.ReadWhole("plain/R7000.DIR"); }), ErrorCode::PathNotFound);
}

// A socket file at `name`, as a program listening on it leaves it.
void MakeSocketFile(const std::string& name) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, name.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

// Put in a file's place, a FIFO would hold the start-up in open() for ever;
// a device or a socket holds none of our data.
TEST_F(PosixFilesTest, AnythingButARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(::mkfifo("fifo", 0644), 0);
  MakeSocketFile("socket");
  struct Case {
    const char* what;
    const char* target;  // what R7000.PIF links to; nullptr: it is the thing itself
  };
  const Case cases[] = {
      {"a FIFO", "fifo"},
      {"a link to a device", "/dev/null"},
      {"a socket", "socket"},
  };
  for (const auto& c : cases) {
    fs::remove("R7000.PIF");
    fs::create_symlink(c.target, "R7000.PIF");
    auto read = std::async(std::launch::async, [&] {
      try {
        files.ReadWhole("R7000.PIF");
      } catch (const DeviceError& error) {
        return error.code() == ErrorCode::BadFileMode && error.detail() == "not a regular file";
      }
      return false;
    });
    if (read.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
      ADD_FAILURE() << c.what << ": the read blocks";
      // Lets the blocked open go on so that the test can end.
      ::close(::open("fifo", O_WRONLY | O_NONBLOCK));
    }
    EXPECT_TRUE(read.get()) << c.what;
    EXPECT_EQ(CodeOf([&] { files.ReplaceWhole("R7000.PIF", "new"); }), ErrorCode::BadFileMode)
        << c.what;
  }
  EXPECT_EQ(fs::status("fifo").type(), fs::file_type::fifo) << "the replace left it alone";
}

TEST_F(PosixFilesTest, RefusesAFileTooLargeToHold) {
  Put("R7000.DIR", "");
  ASSERT_EQ(::truncate("R7000.DIR", PosixFiles::kReadLimit + 1), 0);
  EXPECT_EQ(CodeOf([&] { files.ReadWhole("R7000.DIR"); }), ErrorCode::OutOfMemory);
  ASSERT_EQ(::truncate("R7000.DIR", PosixFiles::kReadLimit), 0);
  EXPECT_EQ(files.ReadWhole("R7000.DIR").size(), PosixFiles::kReadLimit);
}

TEST_F(PosixFilesTest, ReplaceWritesANewFileWithTheUsualPermissions) {
  const mode_t previousMask = ::umask(022);
  files.ReplaceWhole("R7000.PIF", "1 2 1 1 5\r\n");
  ::umask(previousMask);
  EXPECT_EQ(Get("R7000.PIF"), "1 2 1 1 5\r\n");
  EXPECT_EQ(ModeOf("R7000.PIF"), 0644u);
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.PIF"});
}

TEST_F(PosixFilesTest, ReplaceKeepsTheOldFilesPermissions) {
  Put("R7000.DIR", "old contents that are longer", 0600);
  files.ReplaceWhole("R7000.DIR", "new");
  EXPECT_EQ(Get("R7000.DIR"), "new");
  EXPECT_EQ(ModeOf("R7000.DIR"), 0600u);
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"});
}

TEST_F(PosixFilesTest, CreateWritesANewFileAndRefusesANameThatIsThere) {
  files.CreateWhole("backup.dir", " 99 \r\n");
  EXPECT_EQ(Get("backup.dir"), " 99 \r\n");
  fs::create_symlink("gone", "dangling.dir");
  for (const char* name : {"backup.dir", "dangling.dir"})
    EXPECT_EQ(CodeOf([&] { files.CreateWhole(name, "new"); }), ErrorCode::FileAlreadyExists)
        << name;
  EXPECT_EQ(Get("backup.dir"), " 99 \r\n");
  EXPECT_TRUE(fs::is_symlink("dangling.dir"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"backup.dir", "dangling.dir"}));
}

TEST_F(PosixFilesTest, ReplaceThroughALinkReplacesTheFileItNames) {
  fs::create_directory("store");
  Put("store/R7000.DIR", "old", 0640);
  fs::create_symlink("store/R7000.DIR", "R7000.DIR");
  files.ReplaceWhole("R7000.DIR", "new");
  EXPECT_TRUE(fs::is_symlink("R7000.DIR"));
  EXPECT_EQ(Get("store/R7000.DIR"), "new");
  EXPECT_EQ(ModeOf("store/R7000.DIR"), 0640u);
  EXPECT_EQ(fs::directory_iterator("store")->path().filename(), "R7000.DIR");
}

// A write that fails half-way (here at the file size limit, which even root
// meets) leaves the old file whole and no temporary file behind.
TEST_F(PosixFilesTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
  Put("R7000.DIR", "old");
  struct rlimit previous {};
  ::getrlimit(RLIMIT_FSIZE, &previous);
  const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = previous;
  small.rlim_cur = 1000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const ErrorCode code = CodeOf([&] { files.ReplaceWhole("R7000.DIR", std::string(5000, 'x')); });
  ::setrlimit(RLIMIT_FSIZE, &previous);
  ::signal(SIGXFSZ, previousHandler);

  EXPECT_EQ(code, ErrorCode::DiskFull);
  EXPECT_EQ(Get("R7000.DIR"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"});
}

TEST_F(PosixFilesTest, ReadOnlyDirectoryRefusesTheReplaceAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only directories";
  Put("R7000.DIR", "old");
  ::chmod(dir().c_str(), 0555);
  EXPECT_EQ(CodeOf([&] { files.ReplaceWhole("R7000.DIR", "new"); }), ErrorCode::PermissionDenied);
  ::chmod(dir().c_str(), 0755);
  EXPECT_EQ(Get("R7000.DIR"), "old");
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"});
}

TEST_F(PosixFilesTest, ReplacingADirectoryIsRefused) {
  fs::create_directory("R7000.DIR");
  EXPECT_EQ(CodeOf([&] { files.ReplaceWhole("R7000.DIR", "new"); }),
            ErrorCode::PathFileAccessError);
  EXPECT_TRUE(fs::is_directory("R7000.DIR"));
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"});
}

// An operator who took every write bit away meant the file to stay; root
// would pass an access(2) check, so the bits themselves decide.
TEST_F(PosixFilesTest, AFileWithoutWriteBitsIsRefusedAndKept) {
  fs::create_directory("store");
  Put("store/R7000.DIR", "kept", 0444);
  fs::create_symlink("store/R7000.DIR", "R7000.DIR");
  Put("R7000.PIF", "kept", 0444);
  for (const char* name : {"R7000.PIF", "R7000.DIR"}) {
    try {
      files.ReplaceWhole(name, "new");
      ADD_FAILURE() << name << " was replaced";
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code(), ErrorCode::PermissionDenied) << name;
      EXPECT_EQ(error.subject(), name);
    }
    EXPECT_EQ(Get(name), "kept") << name;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"R7000.DIR", "R7000.PIF", "store"}));
  // One write bit is enough: the mode is kept as it was.
  ::chmod("R7000.PIF", 0464);
  files.ReplaceWhole("R7000.PIF", "new");
  EXPECT_EQ(ModeOf("R7000.PIF"), 0464u);
}

TEST_F(PosixFilesTest, APreparedSaveRefusesAnUnwritableTargetAtOnce) {
  fs::create_directory("a folder");
  struct Case {
    const char* name;
    bool replace;
    ErrorCode code;
  };
  for (const Case& c : {Case{"missing/backup.dir", false, ErrorCode::FileNotFound},
                        Case{"missing/backup.dir", true, ErrorCode::FileNotFound},
                        Case{"a folder", true, ErrorCode::PathFileAccessError},
                        Case{"a folder", false, ErrorCode::FileAlreadyExists}}) {
    EXPECT_EQ(
        CodeOf([&] { c.replace ? files.PrepareReplace(c.name) : files.PrepareCreate(c.name); }),
        c.code)
        << c.name << (c.replace ? " replaced" : " created");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"a folder"});
}

// While the bytes are being made (the minute of a backup) and after a kill
// -9 at any moment of it, the directory holds no name of the save's own.
TEST_F(PosixFilesTest, ASaveKilledWhileWritingLeavesNoNameBehind) {
  Put("R7000.DIR", "old");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PosixFiles mine;
    auto replace = mine.PrepareReplace("R7000.DIR");
    auto create = mine.PrepareCreate("backup.dir");
    (void)!::write(ready[1], "x", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"}) << "a temporary name while writing";
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"});
  EXPECT_EQ(Get("R7000.DIR"), "old");

  auto save = files.PrepareCreate("backup.dir");
  EXPECT_EQ(Names(), std::vector<std::string>{"R7000.DIR"});
  save->Commit(" 99 \r\n");
  EXPECT_EQ(Names(), (std::vector<std::string>{"R7000.DIR", "backup.dir"}));
  EXPECT_EQ(Get("backup.dir"), " 99 \r\n");
}

// An output the operator names is never written through a symbolic link,
// --force or not; not even one put there while the bytes were being made.
TEST_F(PosixFilesTest, AnOutputThatIsALinkIsRefusedAndItsTargetKept) {
  Put("system.conf", "precious");
  fs::create_symlink("system.conf", "out.csv");
  fs::create_symlink("nowhere", "dangling.csv");
  for (const char* name : {"out.csv", "dangling.csv"}) {
    for (const bool replace : {false, true}) {
      try {
        files.PrepareOutput(name, replace);
        ADD_FAILURE() << name << " taken, replace " << replace;
      } catch (const DeviceError& error) {
        EXPECT_EQ(error.code(), ErrorCode::BadFileMode);
        EXPECT_EQ(error.detail(),
                  "a symbolic link; an output is never written through one, --force or not: "
                  "name the file itself");
      }
    }
  }
  EXPECT_EQ(Get("system.conf"), "precious");
  EXPECT_FALSE(fs::exists("nowhere"));

  Put("plain.csv", "old");
  files.PrepareOutput("plain.csv", true)->Commit("new");
  EXPECT_EQ(Get("plain.csv"), "new");
  auto late = files.PrepareOutput("late.csv", true);
  fs::create_symlink("system.conf", "late.csv");
  late->Commit("mine");
  EXPECT_FALSE(fs::is_symlink("late.csv"));
  EXPECT_EQ(Get("late.csv"), "mine");
  EXPECT_EQ(Get("system.conf"), "precious");
}

// A process that has ended, for names a killed save would have left.
pid_t GonePid() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// What a save killed between the link and the rename (or, without unnamed
// files, anywhere in its write) leaves is cleared by the next save of the
// file; nothing else is, neither another form nor a live process's file.
TEST_F(PosixFilesTest, TheNextSaveRemovesOnlyWhatADeadSaveOfTheFileLeft) {
  const std::string dead = std::to_string(GonePid());
  const std::string live = std::to_string(::getppid());
  Put("R7000.DIR", "old");
  Put("elsewhere", "kept");
  fs::create_directory("R7000.DIR.tmp" + dead + "-3");
  fs::create_symlink("elsewhere", "R7000.DIR.tmp" + dead + "-4");
  const std::vector<std::string> kept = {
      "R7000.DIR.tmp" + live + "-1",  "R7000.DIR.tmp" + dead,        "R7000.DIR.tmp" + dead + "-",
      "R7000.DIR.tmp" + dead + "-2x", "R7000.DIR.tmpabc123",         "R7000.DIR.tmp-1",
      "R7000.PIF.tmp" + dead + "-1",  "xR7000.DIR.tmp" + dead + "-1"};
  for (const std::string& name : kept) Put(name, "someone's");
  Put("R7000.DIR.tmp" + dead + "-1", "half");
  Put("R7000.DIR.tmp" + dead + "-12", "whole");

  files.ReplaceWhole("R7000.DIR", "new");
  EXPECT_EQ(Get("R7000.DIR"), "new");
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"R7000.DIR", "R7000.DIR.tmp" + dead + "-3",
                                   "R7000.DIR.tmp" + dead + "-4", "elsewhere"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Names(), expected);
  EXPECT_EQ(Get("elsewhere"), "kept");

  // Beside the file a link names, at a start.
  fs::create_directory("store");
  Put("store/R7000.PIF", "settings");
  fs::create_symlink("store/R7000.PIF", "R7000.PIF");
  Put("store/R7000.PIF.tmp" + dead + "-7", "half");
  RemoveLeftoverSavesOf("R7000.PIF");
  EXPECT_EQ(fs::directory_iterator("store")->path().filename(), "R7000.PIF");
  EXPECT_TRUE(fs::exists("R7000.PIF.tmp" + dead + "-1")) << "beside the link, not the file";
}

}  // namespace
}  // namespace civ::posix
