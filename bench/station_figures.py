"""The rigctld-protocol server's figures: a client's read, fresh and stale, a
client's F and M to their frame and to their answer, eight clients polling at
10 Hz (civctl's CPU and the keyboard's ESC meanwhile), and ESC while a client
streams sets, civctl --listen on civsim's paced line."""

import os
import shutil
import socket
import subprocess
import threading
import time

from bench_rig import Civsim, PrepareWorkDir, StepFailed, StopProcess
from line_floor import SECONDS_PER_BYTE
from report import Ms, Seconds, Spread
from controller import ENTER, Squeeze
from session_steps import NoteExit
from terminal_figures import ESC, ESCAPE_DELAY

SAMPLES = 20
STALE_SAMPLES = 10      # of the f over a second old, each 1.2 s after a read
POLLERS = 8
POLL_HZ = 10
POLL_SECONDS = 10.0
TUNE_FRAME = bytes.fromhex("FEFE080205")
TUNE_FRAME_BYTES = 11
# M USB: SSB, 06 05 00.
MODE_FRAME = bytes.fromhex("FEFE080206")
MODE_FRAME_BYTES = 8
# A set is answered once its frame has crossed the line, then read back, and
# the next waits for that read: a client that sets again this soon after an
# answer measures the pace, not the answer.
SET_SPACING = 0.6
STREAM_BATCH = 20
# Hamlib speaks to the receiver as controller E0.
HAMLIB_TUNE_FRAME = bytes.fromhex("FEFE08E005")
CPU_GOAL = 0.5  # seconds over the 10 s of polling


def FreePort():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Client:
    """One connection; Ask sends a line and waits for `lines` answer lines."""

    def __init__(self, port, timeout=5):
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise StepFailed(f"nothing listens on {port}")
                time.sleep(0.05)
        self.buffer = b""

    def Send(self, text):
        sentAt = time.monotonic()
        self.socket.sendall(text.encode())
        return sentAt

    def Ask(self, text, lines=1):
        sentAt = self.Send(text)
        return (sentAt, *self.Receive(lines))

    def Receive(self, lines=1):
        while self.buffer.count(b"\n") < lines:
            chunk = self.socket.recv(4096)
            if not chunk:
                raise StepFailed("the server closed the connection")
            self.buffer += chunk
        answeredAt = time.monotonic()
        answer = b"\n".join(self.buffer.split(b"\n")[:lines]).decode()
        self.buffer = b"\n".join(self.buffer.split(b"\n")[lines:])
        return answeredAt, answer

    def Close(self):
        self.socket.close()


def MeasureRead(report, client):
    name, staleName = "client f round trip", "client f, model over 1 s old"
    times, stale = [], []
    try:
        for _ in range(STALE_SAMPLES):
            # Over a second since the last read: read from the receiver first.
            time.sleep(1.2)
            sentAt, answeredAt, answer = client.Ask("f\n")
            if answer != "145525000":
                raise StepFailed(f"f answered {answer!r}")
            stale.append(answeredAt - sentAt)
            for _ in range(SAMPLES // STALE_SAMPLES):
                sentAt, answeredAt, answer = client.Ask("f\n")
                if answer != "145525000":
                    raise StepFailed(f"f answered {answer!r}")
                times.append(answeredAt - sentAt)
                time.sleep(0.02)
    except (StepFailed, OSError) as failure:
        report.Fail(name, "median < 5.0 ms", failure)
        return
    report.AddBetween(name, times, 0, 0.005)
    report.AddBetween(staleName, stale, 0, 0.005)
    report.Note(f"{name}: 'f' sent on a connection to civctl --listen until its answer line "
                f"came back; {len(times)} reads, each within a second of a status read, so "
                f"answered from the live model with nothing on the line.")
    report.Note(f"{staleName}: the same, {len(stale)} reads, each 1.2 s after the last status read: answered from "
                f"the model all the same (a client's timeout may be 200 ms), the status "
                f"read behind it once the client has been quiet for 0.3 s.")


def MeasureSets(report, client, log, verb, frame, frameBytes, values, readBack):
    """`verb` VALUE for each value: its time to the frame and to RPRT 0, and
    the value read once its read-back is over. Returns the two lists."""
    toFrame, toAnswer = [], []
    for value in values:
        mark = log.Mark()
        sentAt = client.Send(f"{verb} {value}\n")
        _, (seenAt, _, _) = log.WaitFor(frame, mark, 2)
        answeredAt, answer = client.Receive()
        if answer != "RPRT 0":
            raise StepFailed(f"{verb} {value} answered {answer!r}")
        toFrame.append(seenAt - sentAt)
        toAnswer.append(answeredAt - sentAt)
        time.sleep(SET_SPACING)
        # What the receiver read back, whole: a read cut short by the echo of
        # the frame's tail gives another value or none.
        read, expected = readBack(value)
        _, _, got = client.Ask(read, lines=expected.count("\n") + 1)
        if not got.startswith(expected):
            raise StepFailed(f"{verb} {value} read back as {got!r}")
    return toFrame, toAnswer


def MeasureSet(report, client, log):
    frameName, answerName = "client F to the 05 frame", "client F to RPRT 0"
    modeName = "client M to RPRT 0"
    try:
        hertz = [f"{145_000_000 + k * 12_500}" for k in range(SAMPLES // 2)]
        toFrame, toAnswer = MeasureSets(report, client, log, "F", TUNE_FRAME, TUNE_FRAME_BYTES,
                                        hertz, lambda value: ("f\n", value))
        _, modeAnswer = MeasureSets(report, client, log, "M", MODE_FRAME, MODE_FRAME_BYTES,
                                    ["USB 0"] * (SAMPLES // 4), lambda value: ("m\n", "USB\n"))
    except (StepFailed, OSError) as failure:
        for name in (frameName, answerName, modeName):
            report.Fail(name, "-", failure)
        return
    frameFloor = TUNE_FRAME_BYTES * SECONDS_PER_BYTE
    modeFloor = MODE_FRAME_BYTES * SECONDS_PER_BYTE
    report.AddBetween(frameName, toFrame, frameFloor, frameFloor + 0.02)
    report.AddBetween(answerName, toAnswer, frameFloor, frameFloor + 0.02)
    report.AddBetween(modeName, modeAnswer, modeFloor, modeFloor + 0.02)
    report.Note(f"{frameName}: 'F' sent to the moment civsim's log shows FE FE 08 02 05 ...; "
                f"{len(toFrame)} sets, {SET_SPACING} s apart. Floor: its {TUNE_FRAME_BYTES} "
                f"bytes at 1200 baud; goal: 20 ms more.")
    report.Note(f"{answerName}, {modeName}: the same sets, and {len(modeAnswer)} of "
                f"'M USB 0', to their answer, which comes once the frame has crossed the line "
                f"(the read-back follows it); each value then read with 'f' or 'm' once its "
                f"read-back is over, which must give the value set. Floor: the frame's "
                f"{TUNE_FRAME_BYTES} or {MODE_FRAME_BYTES} bytes at 1200 baud; goal: 20 ms "
                f"more.")


def EscapeAtClearQuestion(controller, settle=0.0):
    """C, then ESC at its first question: the seconds until the channel
    question it goes on to is drawn; ENTER there leaves C again."""
    controller.Ask(b"c", "CLEAR (A)LL", 5)
    time.sleep(settle)
    since = controller.Mark()
    typedAt = controller.Type(ESC)
    shownAt, _ = controller.WaitFor("MEMORY # TO CLEAR", since, 5)
    since = controller.Mark()
    controller.Type(ENTER)
    controller.WaitForScreen(lambda screen: "MEMORY#TOCLEAR" not in Squeeze("".join(screen)),
                             since, 5, "the channel question stayed")
    time.sleep(0.3)
    return shownAt - typedAt


def Stream(port, stop, answered, failures):
    """Sets without a pause: always a batch sent ahead of its answers."""
    try:
        client = Client(port)
        k = 0
        while not stop.is_set():
            batch = "".join(f"F {146_000_000 + (k + i) % 400 * 12_500}\n"
                            for i in range(STREAM_BATCH))
            k += STREAM_BATCH
            client.Send(batch)
            for _ in range(STREAM_BATCH):
                _, answer = client.Receive()
                if not answer.startswith("RPRT"):
                    raise StepFailed(f"a streamed set answered {answer!r}")
                answered.append(time.monotonic())
        client.Close()
    except (StepFailed, OSError) as failure:
        if not stop.is_set():
            failures.append(failure)


def MeasureStreamEscape(report, controller, port):
    name = "ESC at the clear question, sets streaming"
    stop, answered, failures = threading.Event(), [], []
    thread = threading.Thread(target=Stream, args=(port, stop, answered, failures), daemon=True)
    thread.start()
    time.sleep(1)
    escapes, startAt, startCount = [], time.monotonic(), len(answered)
    try:
        while time.monotonic() - startAt < POLL_SECONDS / 2:
            # Somewhere in a set's answer or read-back.
            escapes.append(EscapeAtClearQuestion(controller, settle=0.25))
    except StepFailed as failure:
        report.Fail(name, "median < 100 ms", failure)
        stop.set()
        return
    elapsed, sets = time.monotonic() - startAt, len(answered) - startCount
    stop.set()
    thread.join(5)
    if failures:
        report.Fail(name, "median < 100 ms", failures[0])
        return
    report.AddBetween(name, escapes, ESCAPE_DELAY, 0.1)
    report.Note(f"{name}: as the row above, with one client sending sets {STREAM_BATCH} at a "
                f"time ahead of their answers instead of the pollers; {len(escapes)} presses; "
                f"{sets} sets answered in {elapsed:.1f} s, one at a time with its read-back, "
                f"whatever question is on the screen. Floor: the 25 ms ncurses waits after a "
                f"lone ESC.")


def Poll(port, stop, counts, failures):
    try:
        client = Client(port)
        period = 1 / POLL_HZ
        nextAt = time.monotonic()
        while not stop.is_set():
            client.Ask("f m\n", lines=3)
            counts.append(1)
            nextAt += period
            time.sleep(max(0, nextAt - time.monotonic()))
        client.Close()
    except (StepFailed, OSError) as failure:
        failures.append(failure)


def MeasurePolling(report, controller, port):
    cpuName = f"CPU over 10 s, {POLLERS} clients polling f m at 10 Hz"
    escName = f"ESC at a question, {POLLERS} clients polling"
    stop, counts, failures = threading.Event(), [], []
    threads = [threading.Thread(target=Poll, args=(port, stop, counts, failures), daemon=True)
               for _ in range(POLLERS)]
    for thread in threads:
        thread.start()
    time.sleep(1)
    startCpu, startAt, startCount = controller.CpuSeconds(), time.monotonic(), len(counts)
    escapes = []
    try:
        while time.monotonic() - startAt < POLL_SECONDS:
            escapes.append(EscapeAtClearQuestion(controller))
    except StepFailed as failure:
        report.Fail(escName, "median < 100 ms", failure)
    cpu, elapsed = controller.CpuSeconds() - startCpu, time.monotonic() - startAt
    polls = len(counts) - startCount
    stop.set()
    for thread in threads:
        thread.join(5)
    if failures:
        report.Fail(cpuName, f"< {CPU_GOAL} s", failures[0])
        return
    # Every poll must have been answered: fewer means the run did less than
    # it must, and its CPU says nothing.
    pollFloor = int(POLLERS * POLL_HZ * elapsed * 0.95)
    report.Add(cpuName, f"{cpu:.3f} s, {polls} polls", f"> 0 s, {pollFloor} polls",
               f"< {CPU_GOAL} s", 0 < cpu < CPU_GOAL and polls >= pollFloor)
    if escapes:
        report.AddBetween(escName, escapes, ESCAPE_DELAY, 0.1)
    report.Note(f"{cpuName}: CPU time of civctl's threads over {elapsed:.1f} s while "
                f"{POLLERS} connections each send 'f m' ten times a second and wait for the "
                f"three answer lines. Floor: 95 % of the polls the clients must have made "
                f"answered, and some CPU for them.")
    report.Note(f"{escName}: at C's first question, ESC written to civctl's pty until the "
                f"channel question it leads to is drawn; {len(escapes)} presses over the same "
                f"seconds. Floor: the 25 ms ncurses waits after a lone ESC. A read over a "
                f"second old is answered at once and read again behind it, between the "
                f"steps of the wait, so keys do not wait for it.")


def StationFigures(report, civctl, civsim, data, root, startToMain):
    work = PrepareWorkDir(data, root, "station")
    sim = Civsim(civsim, work)
    port = FreePort()
    controller = client = None
    try:
        controller = startToMain(civctl, work, ("--listen", str(port)))
        client = Client(port)
        MeasureRead(report, client)
        MeasureSet(report, client, sim.log)
        client.Close()
        client = None
        MeasurePolling(report, controller, port)
        MeasureStreamEscape(report, controller, port)
        NoteExit(report, controller, "rigctld clients")
        controller = None
    finally:
        if client:
            client.Close()
        if controller:
            controller.Kill()
        sim.Stop()
    RigctldFigures(report, civsim, data, root)


def RigctldFigures(report, civsim, data, root):
    """The same client exchanges against Hamlib's rigctld with its own model
    of this receiver on the same kind of line, side by side: no goal, for
    comparison only."""
    rigctld = shutil.which("rigctld")
    if rigctld is None:
        report.Note("rigctld -m 3040: not installed, no comparison rows.")
        return
    work = PrepareWorkDir(data, root, "rigctld")
    sim = Civsim(civsim, work)
    port = FreePort()
    process = subprocess.Popen(
        [rigctld, "-m", "3040", "-r", os.path.join(work, "COM1"), "-s", "1200", "-T",
         "127.0.0.1", "-t", str(port)], cwd=work, stdin=subprocess.DEVNULL,
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    client = None
    try:
        startedAt = time.monotonic()
        client = Client(port, timeout=30)
        listening = time.monotonic() - startedAt
        reads, toFrame, toAnswer, answers = [], [], [], set()
        for _ in range(5):
            sentAt, answeredAt, _ = client.Ask("f\n")
            reads.append(answeredAt - sentAt)
        for k in range(3):
            mark = sim.log.Mark()
            sentAt = client.Send(f"F {145_000_000 + k * 12_500}\n")
            _, (seenAt, _, _) = sim.log.WaitFor(HAMLIB_TUNE_FRAME, mark, 10)
            answeredAt, answer = client.Receive()
            toFrame.append(seenAt - sentAt)
            toAnswer.append(answeredAt - sentAt)
            answers.add(answer)
        compare = lambda name, samples, unit: report.Add(
            f"rigctld -m 3040: {name}", Spread(samples, unit), "-", "comparison", True)
        compare("client f round trip", reads, Ms)
        compare("client F to the 05 frame", toFrame, Ms)
        compare("client F to its answer", toAnswer, Seconds)
        report.Note(f"rigctld -m 3040: Hamlib's rigctld with its own model of this receiver on "
                    f"civsim's paced line, defaults otherwise; it listened {listening:.1f} s "
                    f"after its start; its F answered {sorted(answers)}; 5 reads, 3 sets.")
    except (StepFailed, OSError) as failure:
        report.Note(f"rigctld -m 3040: no comparison: {failure}")
    finally:
        if client:
            client.Close()
        StopProcess(process)
        sim.Stop()
