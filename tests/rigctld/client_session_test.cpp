/*
 * Raw request text goes into ClientSession objects and the exact reply bytes are compared, with
 * FakeReceiver standing in for the live model. Most tests use Exchange, which receives the text,
 * runs the session, applies and finishes each change it hands out, then takes and clears the
 * output. Tests about waiting and flow limits call Receive, Run, Finish and ConsumeOutput
 * themselves. A change returned by Run holds back the later commands until Finish is called, so
 * those tests depend on that order.
 */
#include "rigctld/client_session.h"

#include <gtest/gtest.h>

#include "link/receiver_profile.h"

#include "rigctld/hamlib_status.h"
#include "rigctld/session_fixture.h"

namespace civ::rigctld {
namespace {

TEST(ClientSession, KeepsEachConnectionsFormAndVfoOptionToItself) {
  test::FakeReceiver receiver;
  ClientSession first{R7000Profile()};
  ClientSession second{R7000Profile()};
  // The leading semicolon gives the labelled form to its own command alone: the set on the next
  // line answers with a bare RPRT 0.
  EXPECT_EQ(receiver.Exchange(first, ";\\chk_vfo\n\\set_vfo_opt 1\n"), "ChkVFO: 0\nRPRT 0\n");
  EXPECT_EQ(receiver.Exchange(second, "f\n\\chk_vfo\n"), "145500000\n0\n");
  // With the option on, f needs a VFO argument. VFOB and a missing argument both give RPRT -1
  // below, and bare f works again once the option is off.
  EXPECT_EQ(receiver.Exchange(first, "f VFOA\n\\chk_vfo\n"), "145500000\n1\n");
  EXPECT_EQ(receiver.Exchange(first, "f VFOB\nf\n\\set_vfo_opt 0\nf\n"),
            "RPRT -1\nRPRT -1\nRPRT 0\n145500000\n");
}

TEST(ClientSession, WaitsForItsChangeAndAnswersInOrder) {
  test::FakeReceiver receiver;
  ClientSession session{R7000Profile()};
  // One line may hold several commands. The set sits between two reads, so a reply out of order or
  // a read answered too early would show in the output.
  session.Receive("f F 146520000 f\nm\n");
  const auto change = session.Run(receiver);
  ASSERT_TRUE(change.has_value());
  EXPECT_EQ(std::get<FrequencyChange>(*change).hertz, 146'520'000);
  EXPECT_TRUE(session.AwaitingChange());
  // Nothing after the set is answered while it waits for the line.
  EXPECT_FALSE(session.Run(receiver).has_value());
  EXPECT_EQ(session.Output(), "145500000\n");
  // The second f reads the model when it is answered, so the model must hold the new value before
  // the session runs on.
  receiver.hertz = 146'520'000;
  session.Finish(status::Ok);
  EXPECT_FALSE(session.Run(receiver).has_value());
  // Nothing was consumed in between, so the output still begins with the reply given before the
  // change.
  EXPECT_EQ(session.Output(), "145500000\nRPRT 0\n146520000\nFM\n12000\n");
}

TEST(ClientSession, AnswersAFailedChangeWithItsErrorNumber) {
  test::FakeReceiver receiver;
  receiver.outcome = status::BusBusy;
  ClientSession session{R7000Profile()};
  // With a nonzero outcome the fake leaves its readings alone, so the last f still reports
  // 145500000. The semicolon also separates the echoed request from its result, where the plus
  // form uses a line break.
  EXPECT_EQ(receiver.Exchange(session, "F 146520000\n;M AM 0\nf\n"),
            "RPRT -14\nset_mode: AM 0;RPRT -14\n145500000\n");
  receiver.outcome = status::Timeout;
  EXPECT_EQ(receiver.Exchange(session, "+E 5\n"), "set_mem: 5\nRPRT -5\n");
}

TEST(ClientSession, AsksForTheModeTheTableGives) {
  struct Case {
    const char* request;
    char current;
    char expected;
  };
  // A passband of 0 picks wide FM even from narrow, while -1 keeps the current FM width: from N it
  // stays N, from S it becomes F. A width of 12000 gives F and 6000 gives N.
  for (const Case& c :
       {Case{"M AM 0", 'F', 'A'}, Case{"M USB 2400", 'A', 'S'}, Case{"M FM 0", 'N', 'F'},
        Case{"M FM 15000", 'N', 'F'}, Case{"M FM 12000", 'A', 'F'}, Case{"M FM 6000", 'F', 'N'},
        Case{"M FM -1", 'N', 'N'}, Case{"M FM -1", 'S', 'F'}, Case{"M CW -1", 'F', 'S'},
        Case{"M PKTUSB 0", 'A', 'S'}, Case{"M CW 500", 'S', 'S'}}) {
    test::FakeReceiver receiver;
    receiver.mode = R7000Profile().ModeByKey(c.current);
    ClientSession session{R7000Profile()};
    EXPECT_EQ(receiver.Exchange(session, std::string(c.request) + "\n"), "RPRT 0\n") << c.request;
    ASSERT_EQ(receiver.changes.size(), 1u) << c.request;
    EXPECT_EQ(std::get<ModeChange>(receiver.changes[0]).mode->key, c.expected) << c.request;
  }
}

// A logger that reads the mode and sets back what it read keeps the mode,
// narrow FM included.
TEST(ClientSession, ModeReadAndSetBackStaysTheSame) {
  for (const ModeCode& mode : R7000Profile().modes) {
    test::FakeReceiver receiver;
    receiver.mode = &mode;
    ClientSession session{R7000Profile()};
    const std::string read = receiver.Exchange(session, "m\n");
    const std::size_t split = read.find('\n');
    const std::string name = read.substr(0, split);
    // The reply is two lines, and the length leaves out both line feeds. For "FM\n12000\n" the
    // size is 9 and split is 2, so 5 characters are taken from position 3.
    const std::string passband = read.substr(split + 1, read.size() - split - 2);
    EXPECT_EQ(receiver.Exchange(session, "M " + name + " " + passband + "\n"), "RPRT 0\n") << read;
    ASSERT_EQ(receiver.changes.size(), 1u) << read;
    // The comparison is by address: the change must point to the very table entry that was read,
    // not to an equal one.
    EXPECT_EQ(std::get<ModeChange>(receiver.changes[0]).mode, &mode) << read;
  }
}

TEST(ClientSession, RefusedSetsNeverReachTheLine) {
  test::FakeReceiver receiver;
  ReceiverProfile profile = R7000Profile();
  profile.lowestMegahertz = 144;
  profile.highestMegahertz = 146;
  ClientSession session(profile);
  // One hertz above the top is refused, and 143999999.4 rounds down to 143999999, one hertz below
  // the bottom. Four refusals on one line give four replies, so one failure does not drop the rest
  // of the line.
  EXPECT_EQ(receiver.Exchange(session, "F 146000001 M LSB 0 E 100 F 143999999.4\n"),
            "RPRT -1\nRPRT -1\nRPRT -1\nRPRT -1\n");
  EXPECT_TRUE(receiver.changes.empty());
  // The profile's own ends are in range, and decimals round to the hertz.
  EXPECT_EQ(receiver.Exchange(session, "F 143999999.5\nF 146000000\n"), "RPRT 0\nRPRT 0\n");
  ASSERT_EQ(receiver.changes.size(), 2u);
  EXPECT_EQ(std::get<FrequencyChange>(receiver.changes[0]).hertz, 144'000'000);
}

TEST(ClientSession, ReadsWhatTheModelDoesNotKnowAsUnavailable) {
  test::FakeReceiver receiver;
  receiver.hertz.reset();
  receiver.mode = nullptr;
  receiver.channel = 0;
  ClientSession session{R7000Profile()};
  // The plus applies to m alone, and its label is printed even though the reading fails. A channel
  // of 0 counts as not known.
  EXPECT_EQ(receiver.Exchange(session, "f +m e\n"), "RPRT -11\nget_mode:\nRPRT -11\nRPRT -11\n");
}

TEST(ClientSession, ClosesOnALineOverOneKibibyte) {
  test::FakeReceiver receiver;
  ClientSession fits{R7000Profile()};
  EXPECT_EQ(receiver.Exchange(fits, std::string(1020, ' ') + "f\r\n"), "145500000\n");
  EXPECT_FALSE(fits.Closing());

  ClientSession tooLong{R7000Profile()};
  // The command before the overlong line still gets its answer. Exchange leaves its loop on
  // Closing, as a session with no input room could not use up the rest.
  EXPECT_EQ(receiver.Exchange(tooLong, "f\n" + std::string(1025, ' ') + "f\n"), "145500000\n");
  EXPECT_TRUE(tooLong.Closing());
  EXPECT_TRUE(tooLong.LineTooLong());
  EXPECT_EQ(tooLong.InputRoom(), 0u);
}

TEST(ClientSession, TakesNoMoreInputThanOneLineWhileAChangeWaits) {
  test::FakeReceiver receiver;
  ClientSession session{R7000Profile()};
  const std::string flood(4000, 'f');
  ASSERT_EQ(session.Receive("F 146520000\n"), 12u);
  ASSERT_TRUE(session.Run(receiver).has_value());
  // The set's line is taken off already; one more line and its LF fit.
  EXPECT_EQ(session.Receive(flood), ClientSession::kMaxLineBytes + 1);
  EXPECT_EQ(session.Receive(flood), 0u);
  // The buffer is now full with no line feed in it, yet the session must not close while the
  // change is still pending.
  EXPECT_FALSE(session.Closing());
}

TEST(ClientSession, StopsAnsweringWhileTheClientDoesNotRead) {
  test::FakeReceiver receiver;
  ClientSession session{R7000Profile()};
  std::string line;
  // Each request is 11 bytes, so 90 of them and the quit make 992 bytes: one legal line whose
  // replies together exceed the output limit.
  for (int i = 0; i < 90; ++i) line += "\\dump_caps ";
  line += "q\n";
  ASSERT_LE(line.size(), ClientSession::kMaxLineBytes);
  session.Receive(line);
  session.Run(receiver);
  const std::size_t first = session.Output().size();
  // The reply that reaches the high-water mark may run past it, but must stay under the hard
  // limit.
  EXPECT_GE(first, ClientSession::kOutputHighWater);
  EXPECT_LT(first, ClientSession::kMaxPendingOutput);
  session.Run(receiver);
  EXPECT_EQ(session.Output().size(), first);
  // Once read, the rest of the line is answered, down to the quit.
  std::size_t total = first;
  while (!session.Closing()) {
    session.ConsumeOutput(session.Output().size());
    session.Run(receiver);
    ASSERT_LT(session.Output().size(), ClientSession::kMaxPendingOutput);
    // The output was emptied before this run, so its size is new text alone and nothing is counted
    // twice. The last batch stays unread for the check on the quit's reply.
    total += session.Output().size();
  }
  EXPECT_TRUE(session.Output().ends_with("RPRT 0\n"));
  EXPECT_GT(total, ClientSession::kMaxPendingOutput);
}

}  // namespace
}  // namespace civ::rigctld
