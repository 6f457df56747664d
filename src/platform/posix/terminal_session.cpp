#include "platform/posix/terminal_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <string>

#include "platform/device_error.h"
#include "platform/posix/crash_restore.h"
#include "platform/posix/curses_include.h"
#include "platform/posix/errno_error.h"

namespace civ::posix {
namespace {

constexpr int kInput = STDIN_FILENO;
constexpr int kOutput = STDOUT_FILENO;
const std::string kSubject = "terminal";

// Plain attributes, a visible cursor and the main screen again, for
// terminals whose description says nothing better.
constexpr std::string_view kPlainReset = "\033[0m\033[?25h\033[?1049l";

// A capability without its padding marks ($<5>): the bytes a signal handler
// can write as they are.
void AppendUnpadded(std::string& out, std::string_view capability) {
  for (std::size_t i = 0; i < capability.size(); ++i) {
    if (capability.compare(i, 2, "$<") == 0) {
      const auto end = capability.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out.push_back(capability[i]);
  }
}

// What the terminal's own description says undoes full-screen mode, worked
// out now because a signal handler cannot ask the terminal database.
std::string ResetSequence() {
  std::string sequence;
  for (const char* name : {"sgr0", "cnorm", "rmkx", "rmcup"}) {
    const char* text = tigetstr(name);
    if (text == nullptr || text == reinterpret_cast<const char*>(-1)) continue;
    AppendUnpadded(sequence, text);
  }
  if (sequence.empty()) sequence = kPlainReset;
  return sequence;
}

// Why curses could not start: with no descriptor left it could not even
// read the terminal's description, which is no fault of TERM's.
[[noreturn]] void ThrowNoTerminal() {
  const int probe = ::fcntl(kInput, F_DUPFD_CLOEXEC, 0);
  if (probe < 0 && (errno == EMFILE || errno == ENFILE)) {
    ThrowErrno(errno, ErrnoSource::File, kSubject, "reading the terminal's description");
  }
  if (probe >= 0) ::close(probe);
  throw DeviceError(ErrorCode::DeviceUnavailable, kSubject,
                    "the terminal type in TERM is not known");
}

bool CanMoveTheCursor() {
  const char* move = tigetstr("cup");
  return move != nullptr && move != reinterpret_cast<const char*>(-1);
}

}  // namespace

std::optional<std::string> WindowSizeRequest(int rows, int columns) {
  constexpr int kRows = 25;
  constexpr int kColumns = 80;
  if (rows >= kRows && columns >= kColumns) return std::nullopt;
  return "\033[8;" + std::to_string(std::max(rows, kRows)) + ";" +
         std::to_string(std::max(columns, kColumns)) + "t";
}

int TerminalSession::inputFd() const {
  return kInput;
}

TerminalSession::TerminalSession() {
  if (::isatty(kInput) == 0 || ::isatty(kOutput) == 0) {
    throw DeviceError(ErrorCode::DeviceUnavailable, kSubject,
                      "standard input and output must be a terminal");
  }
  savedFlags_ = ::fcntl(kInput, F_GETFL);
  if (savedFlags_ < 0) ThrowErrno(errno, ErrnoSource::File, kSubject, "reading its flags");
  undo_.Push([this] { ::fcntl(kInput, F_SETFL, savedFlags_); });

  if (::tcgetattr(kInput, &savedModes_) != 0) {
    ThrowErrno(errno, ErrnoSource::File, kSubject, "reading its modes");
  }
  undo_.Push([this] { ::tcsetattr(kInput, TCSADRAIN, &savedModes_); });

  // Before curses starts, so that it leaves these signals to us.
  signals_.emplace();
  undo_.Push([this] { signals_.reset(); });

  // Only the character type follows the user's locale: numbers are read and
  // written in one form whatever the user's language.
  const std::string previousLocale = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "");
  undo_.Push([previousLocale] { std::setlocale(LC_CTYPE, previousLocale.c_str()); });
  unicode_ = std::strcmp(::nl_langinfo(CODESET), "UTF-8") == 0;

  ArmCrashRestore(kInput, savedModes_, savedFlags_, kOutput, kPlainReset);
  InstallCrashHandlers();
  undo_.Push([] {
    RemoveCrashHandlers();
    DisarmCrashRestore();
  });

  AskForRoomOnce();
  StartCurses();
  active_ = true;
}

// Once, at start: a terminal that cannot grow ignores it, and asking again
// on every resize would fight an operator who shrinks the window on purpose.
void TerminalSession::AskForRoomOnce() {
  winsize size{};
  if (::ioctl(kOutput, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return;
  const auto request = WindowSizeRequest(size.ws_row, size.ws_col);
  if (!request) return;
  // Before curses has buffered anything of its own, so nothing interleaves.
  (void)::write(kOutput, request->data(), request->size());
}

void TerminalSession::StartCurses() {
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) ThrowNoTerminal();
  undo_.Push([screen] {
    endwin();
    delscreen(screen);
  });
  // A screen drawn line after line would be garbled.
  if (!CanMoveTheCursor()) {
    throw DeviceError(ErrorCode::DeviceUnavailable, kSubject,
                      "the terminal type in TERM cannot move the cursor");
  }
  ArmCrashRestore(kInput, savedModes_, savedFlags_, kOutput, ResetSequence());

  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  // Long enough for an escape sequence to arrive whole, short enough that
  // ESC alone answers at once.
  set_escdelay(25);

  // ^S, ^Q, ^V and ^O are keys here: flow control must never freeze the
  // screen, and nothing is to be quoted.
  termios modes{};
  if (::tcgetattr(kInput, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    ::tcsetattr(kInput, TCSANOW, &modes);
    def_prog_mode();
  }

  if (has_colors()) {
    start_color();
    plainIsGreyOnBlack_ = assume_default_colors(COLOR_WHITE, COLOR_BLACK) == OK;
  }
}

void TerminalSession::Restore() {
  active_ = false;
  undo_.RunAll();
}

void TerminalSession::Suspend() {
  if (!active_) return;
  endwin();
  ::tcsetattr(kInput, TCSADRAIN, &savedModes_);
  ::fcntl(kInput, F_SETFL, savedFlags_);
  signals_->StopProcess();
  // Continued: the first update after endwin takes curses' own modes and the
  // alternate screen back.
  doupdate();
}

void TerminalSession::FollowResize() {
  if (!active_) return;
  winsize size{};
  if (::ioctl(kOutput, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    resizeterm(size.ws_row, size.ws_col);
  }
}

void TerminalSession::RingBell() {
  if (active_) beep();
}

}  // namespace civ::posix
