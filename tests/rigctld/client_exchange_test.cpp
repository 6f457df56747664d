/*
 * Feeds text as a network client would send it through a ClientSession in front of a fake
 * receiver, and compares everything that comes back byte for byte. The cases fall into three
 * groups: how lines, separators and reply forms are handled, what each command answers, and whole
 * conversations of typical clients. The last group also covers the VFO option: after \set_vfo_opt
 * 1, \chk_vfo answers 1 and the frequency commands take a VFO name first, as in "F VFOA
 * 145512345"; without it the answer is 0 and the frequency follows directly.
 */
#include <gtest/gtest.h>

#include "rigctld/client_session.h"
#include "rigctld/session_fixture.h"
#include "rigctld/station_description.h"
#include "support/case_name.h"

namespace civ::rigctld {
namespace {

struct ExchangeCase {
  // NamedByWhat makes the test's name from this, and googletest needs names to be unique within
  // one instantiation.
  const char* what;
  // May hold several commands and lines. One session takes them all, so a later command sees what
  // an earlier one changed: "F 145800000\nf\n" reads back 145800000.
  std::string input;
  std::string output;
};

class ClientExchangeTest : public testing::TestWithParam<ExchangeCase> {};

// The receiver on 145.5 MHz FM, channel 12; each change succeeds.
TEST_P(ClientExchangeTest, AnswersWithTheExactBytes) {
  // Receiver and session are new for each case, so a frequency, mode or channel set in one case
  // cannot reach the next, and the order of cases does not matter.
  test::FakeReceiver receiver;
  ClientSession session{R7000Profile()};
  // The whole output is compared, so a missing line end or an extra RPRT line fails as surely as a
  // wrong value.
  EXPECT_EQ(receiver.Exchange(session, GetParam().input), GetParam().output);
}

// Expected text made by DumpStateText itself from the same profile: the cases that use it check
// that the reply is sent complete and in its place among other replies, not what the description
// says.
const std::string kDumpState = DumpStateText(R7000Profile());

// A command is answered only once its line has ended, so a lone "f" gives nothing. Plain reads
// answer with bare values and plain sets with RPRT alone. A prefix asks for the extended form,
// with the command's name, labelled values and a closing RPRT: "+" puts each on its own line,
// while ";" or "|" is itself the separator. It holds for one command only: in ";f m +v" the m in
// the middle gets the plain reply. After q or Q nothing more is answered, not even on the same
// line.
INSTANTIATE_TEST_SUITE_P(
    Framing, ClientExchangeTest,
    testing::Values(
        ExchangeCase{"several on a line", "f m v\n", "145500000\nFM\n12000\nMain\n"},
        ExchangeCase{"CR before LF", "f\r\n", "145500000\n"},
        ExchangeCase{"CR between commands", "f\rm\n", "145500000\nFM\n12000\n"},
        ExchangeCase{"blanks around", "  f\t \n\n", "145500000\n"},
        ExchangeCase{"a line in pieces", "f", ""},
        ExchangeCase{"long form", "\\get_freq\n\\set_freq 145000000\n", "145500000\nRPRT 0\n"},
        ExchangeCase{"extended get", "+f\n", "get_freq:\nFrequency: 145500000\nRPRT 0\n"},
        ExchangeCase{"extended set", "+F 145525000\n", "set_freq: 145525000\nRPRT 0\n"},
        ExchangeCase{"extended mode", "+m\n", "get_mode:\nMode: FM\nPassband: 12000\nRPRT 0\n"},
        ExchangeCase{"extended vfo", "+v\n", "get_vfo:\nVFO: Main\nRPRT 0\n"},
        ExchangeCase{"extended power", "+\\get_powerstat\n",
                     "get_powerstat:\nPower Status: 1\nRPRT 0\n"},
        ExchangeCase{"one line with semicolon", ";f\n", "get_freq:;Frequency: 145500000;RPRT 0\n"},
        ExchangeCase{"one line with bar", "|m\n", "get_mode:|Mode: FM|Passband: 12000|RPRT 0\n"},
        ExchangeCase{"prefix is per command", ";f m +v\n",
                     "get_freq:;Frequency: 145500000;RPRT 0\nFM\n12000\n"
                     "get_vfo:\nVFO: Main\nRPRT 0\n"},
        ExchangeCase{"quit answers then stops", "q\nf\n", "RPRT 0\n"},
        ExchangeCase{"Q quits too", "Q f\n", "RPRT 0\n"}),
    civ::test::NamedByWhat{});

// Passbands read back are the receiver's, not the client's: "M AM 6000" reads 15000, and CW reads
// back as USB 2800. After "M FM 6000" has chosen narrow FM, a passband of -1 leaves it at 6000.
// Frequencies from 25000000 to 999999000 pass; 24999999 and 1000000000 get RPRT -1. That code
// marks refused or malformed requests, -11 a known command that is unavailable. A known command
// takes just its own arguments, so the f after "l STRENGTH" is still answered, but an unknown one
// swallows the rest of its line. \chk_vfo has no RPRT line even in extended form, whereas
// \get_lock_mode ends with one even in plain form.
INSTANTIATE_TEST_SUITE_P(
    Commands, ClientExchangeTest,
    testing::Values(
        ExchangeCase{"set then read frequency", "F 145800000\nf\n", "RPRT 0\n145800000\n"},
        ExchangeCase{"padded frequency", "F  145500000\n", "RPRT 0\n"},
        ExchangeCase{"six decimals", "F 145800000.000000 f\n", "RPRT 0\n145800000\n"},
        ExchangeCase{"lowest and highest", "F 25000000\nF 999999000\n", "RPRT 0\nRPRT 0\n"},
        ExchangeCase{"below the range", "F 24999999\n", "RPRT -1\n"},
        ExchangeCase{"above the range", "F 1000000000\n", "RPRT -1\n"},
        ExchangeCase{"not a frequency", "+F abc\n", "set_freq: abc\nRPRT -1\n"},
        ExchangeCase{"negative frequency", "F -5\n", "RPRT -1\n"},
        ExchangeCase{"missing frequency", "F\n", "RPRT -1\n"},
        ExchangeCase{"AM with a passband", "M AM 6000\nm\n", "RPRT 0\nAM\n15000\n"},
        ExchangeCase{"USB default", "M USB 0\nm\n", "RPRT 0\nUSB\n2800\n"},
        ExchangeCase{"extended set mode", "+\\set_mode FM 0\n", "set_mode: FM 0\nRPRT 0\n"},
        ExchangeCase{"mode without counterpart", "M LSB 0\nM WFM -1\nM CWR 0\n",
                     "RPRT -1\nRPRT -1\nRPRT -1\n"},
        ExchangeCase{"narrow FM", "M FM 6000\nm\nM FM -1\nm\n",
                     "RPRT 0\nFM\n6000\nRPRT 0\nFM\n6000\n"},
        ExchangeCase{"sideband names", "M CW -1\nm\nM PKTUSB 0\n", "RPRT 0\nUSB\n2800\nRPRT 0\n"},
        ExchangeCase{"passband not a number", "M FM abc\n", "RPRT -1\n"},
        ExchangeCase{"passband missing", "M FM\n", "RPRT -1\n"},
        ExchangeCase{"VFO names", "V VFOA\nV Main\nV currVFO\n", "RPRT 0\nRPRT 0\nRPRT 0\n"},
        ExchangeCase{"second VFO refused", "V VFOB\n+V VFOB\n",
                     "RPRT -1\nset_vfo: VFOB\nRPRT -1\n"},
        ExchangeCase{"split off", "s\n+s\n",
                     "0\nMain\nget_split_vfo:\nSplit: 0\nTX VFO: Main\nRPRT 0\n"},
        ExchangeCase{"ptt read", "t\n+t\n", "0\nget_ptt:\nPTT: 0\nRPRT 0\n"},
        ExchangeCase{"transmit refused", "T 1\n+T 1\nT 0\n",
                     "RPRT -1\nset_ptt: 1\nRPRT -1\nRPRT 0\n"},
        ExchangeCase{"memory channel", "E 7 e\n+e\n", "RPRT 0\n7\nget_mem:\nMemory#: 7\nRPRT 0\n"},
        ExchangeCase{"channel ends", "E 1\nE 99\n", "RPRT 0\nRPRT 0\n"},
        ExchangeCase{"channel out of range", "E 0\nE 100\nE 12.5\nE abc\n",
                     "RPRT -1\nRPRT -1\nRPRT -1\nRPRT -1\n"},
        ExchangeCase{"chk_vfo", "\\chk_vfo\n+\\chk_vfo\n;\\chk_vfo\n", "0\nChkVFO: 0\nChkVFO: 0\n"},
        ExchangeCase{"lock mode", "\\get_lock_mode\n+\\get_lock_mode\n",
                     "0\nRPRT 0\nget_lock_mode:\nLocked: 0\nRPRT 0\n"},
        ExchangeCase{"power status", "\\get_powerstat\n", "1\n"},
        ExchangeCase{"pass start and end", "AOS\nLOS\n", "RPRT 0\nRPRT 0\n"},
        ExchangeCase{"known but unavailable", "l STRENGTH f\n+\\get_level STRENGTH\n",
                     "RPRT -11\n145500000\nget_level: STRENGTH\nRPRT -11\n"},
        ExchangeCase{"unknown command takes its line", "\\foo bar f\nf\n", "RPRT -1\n145500000\n"},
        ExchangeCase{"dump_state", "\\dump_state\n", kDumpState},
        ExchangeCase{"get_info", "_\n+\\get_info\n",
                     "Icom IC-R7000 receiver, civctl " CIV_VERSION
                     "\nget_info:\nInfo: Icom IC-R7000 receiver, civctl " CIV_VERSION
                     "\nRPRT 0\n"}),
    civ::test::NamedByWhat{});

// What each kind of client sends, in the order it sends it.
INSTANTIATE_TEST_SUITE_P(
    Clients, ClientExchangeTest,
    testing::Values(
        ExchangeCase{"network client",
                     "\\chk_vfo\n\\dump_state\nv\nV VFOA\nV Main\nV VFOB\nf\nf\ns\n"
                     "m\n\\get_powerstat\nF 145800000.000000\nf\n\\get_lock_mode\nM FM 0\nv\n"
                     "T 1\nq\n",
                     "0\n" + kDumpState +
                         "Main\nRPRT 0\nRPRT 0\nRPRT -1\n145500000\n145500000\n"
                         "0\nMain\nFM\n12000\n1\nRPRT 0\n145800000\n0\nRPRT 0\nRPRT 0\nMain\n"
                         "RPRT -1\nRPRT 0\n"},
        ExchangeCase{"doppler tracker",
                     "\\set_vfo_opt 1\n\\chk_vfo\nAOS\nF VFOA  145512345\n"
                     "f VFOA\nLOS\n",
                     "RPRT 0\n1\nRPRT 0\nRPRT 0\n145512345\nRPRT 0\n"},
        ExchangeCase{"tracker without VFO arguments", "\\chk_vfo\nF  145512345\nf\n",
                     "0\nRPRT 0\n145512345\n"},
        ExchangeCase{"logger", "+\\chk_vfo\n+f +m +v\n+\\set_freq 145300000\n+\\set_mode AM 0\n",
                     "ChkVFO: 0\nget_freq:\nFrequency: 145500000\nRPRT 0\nget_mode:\nMode: FM\n"
                     "Passband: 12000\nRPRT 0\nget_vfo:\nVFO: Main\nRPRT 0\nset_freq: 145300000\n"
                     "RPRT 0\nset_mode: AM 0\nRPRT 0\n"}),
    civ::test::NamedByWhat{});

}  // namespace
}  // namespace civ::rigctld
