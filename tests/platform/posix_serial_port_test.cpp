#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/device_error.h"
#include "platform/posix/monotonic_time.h"
#include "platform/posix/posix_serial_port.h"
#include "posix_pty_fixture.h"

namespace civ::posix {
namespace {

using Bytes = std::vector<std::uint8_t>;

DeviceError ErrorOf(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const DeviceError& error) {
    return error;
  }
  ADD_FAILURE() << "no DeviceError";
  return DeviceError(ErrorCode::IllegalFunctionCall, "none");
}

class PosixSerialPortTest : public test::PtyTest {
 protected:
  std::unique_ptr<SerialPort> OpenCom1() { return ports.Open(1); }

  // The pty hands bytes over through a kernel work queue, which a loaded
  // machine can hold back for a while: wait for them rather than guess.
  static bool WaitForBytes(SerialPort& port, std::size_t count) {
    for (int tries = 0; tries < 1000 && port.BytesWaiting() < count; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return port.BytesWaiting() == count;
  }

  PosixSerialPorts ports;
};

TEST_F(PosixSerialPortTest, ChoosesTheLocalNameWhileItExistsElseTheSerialDevice) {
  struct Case {
    int com;
    std::string device;
    std::string shownAs;
  };
  auto expectChoices = [&](std::initializer_list<Case> cases) {
    for (const auto& c : cases) {
      const PortChoice choice = ports.ChooseDevice(c.com);
      EXPECT_EQ(choice, (PortChoice{c.com, c.device})) << c.com;
      EXPECT_EQ(choice.shownAs, c.shownAs) << c.com;
    }
  };
  // A dangling link still names the device the user meant.
  std::filesystem::create_symlink("/nonexistent/ttyUSB9", "COM2");
  expectChoices({{1, "./COM1", "./COM1 -> " + slavePath()},
                 {2, "./COM2", "./COM2 -> /nonexistent/ttyUSB9"},
                 {0, "", ""},
                 {3, "", ""}});
  std::filesystem::remove("COM1");
  std::filesystem::remove("COM2");
  expectChoices({{1, "/dev/ttyS0", "/dev/ttyS0, since ./COM1 does not exist"},
                 {2, "/dev/ttyS1", "/dev/ttyS1, since ./COM2 does not exist"}});
  std::ofstream("COM1") << "";
  expectChoices({{1, "./COM1", "./COM1"}});
}

// The lookups feed the advice the device's own owner, group and mode.
TEST_F(PosixSerialPortTest, APermissionHintLooksAtTheDeviceItself) {
  std::ofstream("device") << "";
  ::chmod("device", 0660);
  struct stat status {};
  ASSERT_EQ(::stat("device", &status), 0);
  const struct group* own = ::getgrgid(status.st_gid);
  const std::string group = own != nullptr ? own->gr_name : std::to_string(status.st_gid);
  EXPECT_THAT(PortPermissionHint("device"),
              testing::StartsWith("the group " + group + " may open device (-rw-rw---- "));
  EXPECT_EQ(PortPermissionHint("/nonexistent/ttyUSB9"),
            "its owner and mode cannot be looked at, so who may open /nonexistent/ttyUSB9 is "
            "unknown");
}

TEST_F(PosixSerialPortTest, AChosenDeviceThatIsNotThereIsADeviceFault) {
  std::filesystem::create_symlink("/nonexistent/ttyUSB9", "COM2");
  const DeviceError missing = ErrorOf([&] { ports.Open(2); });
  EXPECT_EQ(missing.code(), ErrorCode::DeviceFault);
  EXPECT_EQ(missing.subject(), "COM2 (./COM2 -> /nonexistent/ttyUSB9)");
  EXPECT_EQ(missing.detail(), std::string("opening: ") + std::strerror(ENOENT));
}

// The cable pulled between two status requests: the reopen must fail, not
// write the receiver's frames to whatever /dev/ttyS0 is.
TEST_F(PosixSerialPortTest, AReopenOpensTheChosenDeviceEvenWhenItsNameIsGone) {
  const PortChoice choice = ports.ChooseDevice(1);
  EXPECT_NO_THROW(ports.Open(choice));
  std::filesystem::remove("COM1");
  ASSERT_EQ(ports.ChooseDevice(1).device, "/dev/ttyS0");
  const DeviceError error = ErrorOf([&] { ports.Open(choice); });
  EXPECT_EQ(error.code(), ErrorCode::DeviceFault);
  // Reported as it was chosen: the device this reopen tried.
  EXPECT_EQ(error.subject(), "COM1 (./COM1 -> " + slavePath() + ")");
}

// The simulator ended and its pty number went to a shell: the shell's
// terminal must never be set raw and sent frames, first open or reopen.
TEST_F(PosixSerialPortTest, APtyThatIsASessionsControllingTerminalIsNeverOpened) {
  termios before{};
  ASSERT_EQ(::tcgetattr(master(), &before), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t shell = ::fork();
  ASSERT_GE(shell, 0);
  if (shell == 0) {
    // A session leader without a terminal takes the first it opens.
    ::setsid();
    const int terminal = ::open(slavePath().c_str(), O_RDWR);
    (void)!::write(ready[1], terminal >= 0 ? "y" : "n", 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char opened = 0;
  ASSERT_EQ(::read(ready[0], &opened, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(opened, 'y');

  const PortChoice choice = ports.ChooseDevice(1);
  for (const bool again : {false, true}) {
    const DeviceError error = ErrorOf([&] { again ? ports.Reopen(choice) : ports.Open(choice); });
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.detail(), "a terminal that a session of another program holds");
  }
  termios after{};
  ASSERT_EQ(::tcgetattr(master(), &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag) << "the line was set raw";
  EXPECT_EQ(cfgetospeed(&after), cfgetospeed(&before));

  ::kill(shell, SIGKILL);
  ::waitpid(shell, nullptr, 0);
  EXPECT_NO_THROW(ports.Open(choice)) << "free again once the session is gone";
}

TEST_F(PosixSerialPortTest, AReopenRefusesAnotherKindOfDeviceButTakesANewPty) {
  const PortChoice choice = ports.ChooseDevice(1);
  ports.Open(choice).reset();
  std::filesystem::remove("COM1");
  std::filesystem::create_symlink("/dev/null", "COM1");
  try {
    ports.Reopen(choice);
    ADD_FAILURE() << "another device was opened";
  } catch (const DeviceChangedError& error) {
    EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
    EXPECT_EQ(error.change(), "was a pty, now device 1:3");
    // Named as ./COM1 points now, not as when the port was chosen.
    EXPECT_EQ(error.subject(), "COM1 (./COM1 -> /dev/null)");
  }

  // The simulator restarted: a pty of another number behind the same name.
  const int simulator = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(simulator, 0);
  ASSERT_EQ(::grantpt(simulator), 0);
  ASSERT_EQ(::unlockpt(simulator), 0);
  std::filesystem::remove("COM1");
  std::filesystem::create_symlink(::ptsname(simulator), "COM1");
  EXPECT_NO_THROW(ports.Reopen(choice));
  ::close(simulator);
}

TEST_F(PosixSerialPortTest, OnlyCom1AndCom2Exist) {
  for (int number : {0, 3, -1}) {
    EXPECT_EQ(ErrorOf([&] { ports.Open(number); }).code(), ErrorCode::DeviceUnavailable) << number;
  }
}

TEST_F(PosixSerialPortTest, AFileThatIsNoSerialDeviceIsUnavailable) {
  std::filesystem::remove("COM1");
  std::ofstream("COM1") << "not a tty";
  const DeviceError error = ErrorOf([&] { ports.Open(1); });
  EXPECT_EQ(error.code(), ErrorCode::DeviceUnavailable);
  EXPECT_EQ(error.detail(), "not a serial device");
}

TEST_F(PosixSerialPortTest, OpensRaw1200EightNoneOneWithoutFlowControl) {
  auto port = OpenCom1();
  termios line{};
  ASSERT_EQ(::tcgetattr(port->pollHandle().descriptor, &line), 0);
  EXPECT_EQ(::cfgetospeed(&line), B1200);
  EXPECT_EQ(::cfgetispeed(&line), B1200);
  EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
  EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
  EXPECT_NE(line.c_cflag & CLOCAL, 0u);
  EXPECT_NE(line.c_cflag & CREAD, 0u);
  EXPECT_EQ(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP), 0u);
  EXPECT_EQ(line.c_oflag & OPOST, 0u);
  EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
  // With the descriptor non-blocking, VMIN 1 VTIME 0 reads what is there
  // and never waits.
  EXPECT_EQ(line.c_cc[VMIN], 1);
  EXPECT_EQ(line.c_cc[VTIME], 0);
}

TEST_F(PosixSerialPortTest, BytesPassUnchangedBothWays) {
  auto port = OpenCom1();
  const Bytes frame = {0xFE, 0xFE, 0x08, 0x02, 0x0D, 0x0A, 0x11, 0x13, 0x00, 0x7F, 0xFD};
  port->Write(frame);
  EXPECT_EQ(ReceivedAtFarEnd(frame.size()), frame);

  EXPECT_EQ(port->BytesWaiting(), 0u);
  EXPECT_TRUE(port->ReadWaiting().empty());  // and it did not wait
  SendFromFarEnd(frame);
  ASSERT_TRUE(WaitForBytes(*port, frame.size()));
  EXPECT_EQ(port->ReadWaiting(), frame);
  EXPECT_EQ(port->BytesWaiting(), 0u);
}

// A pty, like a USB-serial adapter, takes the frame at once: its queue
// reads empty while the frame would still be on the wire.
TEST_F(PosixSerialPortTest, AFrameTakenAtOnceIsDrainedAfterItsLineTime) {
  auto port = OpenCom1();
  const Bytes frame(11, 0x55);
  const Micros before = MonotonicNow();
  port->Write(frame);
  const Micros after = MonotonicNow();
  ASSERT_EQ(ReceivedAtFarEnd(frame.size()), frame);
  const Micros drained = port->OutputDrainedAt();
  EXPECT_GE(drained, before + 11 * kLineByteTime);
  EXPECT_LE(drained, after + 11 * kLineByteTime);
}

TEST_F(PosixSerialPortTest, OpeningDiscardsWhatArrivedBefore) {
  {
    auto first = OpenCom1();
    SendFromFarEnd({0x01, 0x02, 0x03});
    ASSERT_TRUE(WaitForBytes(*first, 3));
  }
  auto port = OpenCom1();
  EXPECT_EQ(port->BytesWaiting(), 0u);
}

// What a reopen stands for, without letting go of the port: no other
// program can take the device meanwhile.
TEST_F(PosixSerialPortTest, DiscardingTheInputKeepsThePortAndItsLock) {
  auto port = OpenCom1();
  SendFromFarEnd({0x01, 0x02, 0x03});
  ASSERT_TRUE(WaitForBytes(*port, 3));
  EXPECT_TRUE(port->DiscardInput());
  EXPECT_EQ(port->BytesWaiting(), 0u);
  EXPECT_EQ(ErrorOf([&] { ports.Open(1); }).code(), ErrorCode::DeviceUnavailable);
  SendFromFarEnd({0x04});
  ASSERT_TRUE(WaitForBytes(*port, 1));
  EXPECT_EQ(port->ReadWaiting(), Bytes{0x04});

  // A device that is gone cannot be started over, only opened afresh.
  CloseMaster();
  EXPECT_FALSE(port->DiscardInput());
  EXPECT_EQ(port->pollHandle(), PollHandle::Gone());
}

TEST_F(PosixSerialPortTest, ASecondOpenOfTheSameDeviceIsRefusedUntilTheFirstCloses) {
  auto first = OpenCom1();
  const DeviceError refused = ErrorOf([&] { ports.Open(1); });
  EXPECT_EQ(refused.code(), ErrorCode::DeviceUnavailable);
  EXPECT_EQ(refused.subject(), "COM1 (./COM1 -> " + slavePath() + ")");
  EXPECT_EQ(refused.detail(), "in use by another program");

  // Under another name too: the lock is on the device, not on the link.
  std::filesystem::create_symlink(slavePath(), "COM2");
  EXPECT_EQ(ErrorOf([&] { ports.Open(2); }).code(), ErrorCode::DeviceUnavailable);

  first.reset();
  EXPECT_NO_THROW(OpenCom1());
}

TEST_F(PosixSerialPortTest, FarEndClosingIsADeviceIoErrorEveryTime) {
  auto port = OpenCom1();
  EXPECT_FALSE(port->pollHandle().deviceGone);
  CloseMaster();
  for (int attempt = 0; attempt < 3; ++attempt) {
    EXPECT_EQ(ErrorOf([&] { port->ReadWaiting(); }).code(), ErrorCode::DeviceIoError);
    EXPECT_EQ(ErrorOf([&] { port->BytesWaiting(); }).code(), ErrorCode::DeviceIoError);
    EXPECT_EQ(ErrorOf([&] { port->Write(Bytes{0xFE}); }).code(), ErrorCode::DeviceIoError);
  }
  // A wait must not watch it any more: its descriptor would wake it at once.
  EXPECT_EQ(port->pollHandle(), PollHandle::Gone());
  // Closing still works, and does not wait for the line to drain.
  EXPECT_EQ(port->OutputDrainedAt(), 0);
  port.reset();
}

TEST_F(PosixSerialPortTest, AStalledLineFailsTheWriteInsteadOfHoldingItForEver) {
  PosixSerialPorts impatient(50'000);
  auto port = impatient.Open(1);
  // Nobody reads the far end, so the pty's buffers fill.
  const Bytes flood(1 << 20, 0x55);
  EXPECT_EQ(ErrorOf([&] { port->Write(flood); }).code(), ErrorCode::DeviceIoError);
  // Closing does not wait for the stuck bytes either.
  port.reset();
}

}  // namespace
}  // namespace civ::posix
