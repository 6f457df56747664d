/*
 * Runs the controller on its own thread and passes a turn back and forth with the test's thread,
 * so that one works while the other waits. A call that lets the controller run gives it the turn
 * and blocks until it parks or ends. Results and failures are stored before the turn comes back,
 * and a failure is then thrown on the test's thread.
 */
#include "support/harness.h"

#include <exception>
#include <stdexcept>

#include "core/run_controller.h"

namespace civ::test {

Harness::Harness() {
  clock_.SetParker([this] { Park(); });
  ports_.AttachReceiver(1, receiver_);
  ports_.AttachNothing(2);
  PutDefaultFiles(files_);
}

Harness::~Harness() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    // An unfinished controller is waiting in Park. It must be woken to throw HarnessShutdown and
    // unwind, or the join would never return.
    if (!finished_) {
      shutdownRequested_ = true;
      turn_ = Turn::Controller;
      turnChanged_.notify_all();
      turnChanged_.wait(lock, [this] { return turn_ == Turn::Test; });
    }
  }
  thread_.join();
}

void Harness::ListenOn(int port) {
  listener_ = network_.Listen({"127.0.0.1", port});
}

void Harness::Start() {
  if (started_) throw std::logic_error("Harness::Start called twice");
  started_ = true;
  clock_.SetLimit(Now());
  thread_ = std::thread([this] { ControllerMain(); });
  RunUntilParked();
}

void Harness::Press(const Key& key) {
  keyboard_.PressAt(Now(), key);
  // Once the controller has ended nobody would give the turn back, so the key is only queued.
  if (running()) RunUntilParked();
}

void Harness::Type(std::string_view text) {
  keyboard_.TypeAt(Now(), text);
  if (running()) RunUntilParked();
}

void Harness::AdvanceTo(Micros at) {
  if (!started_) throw std::logic_error("Harness: Start() before letting time pass");
  if (at < Now()) throw std::logic_error("Harness: virtual time cannot go back");
  // The limit is raised before the controller runs, or it would park again at the old one.
  clock_.SetLimit(at);
  if (running()) RunUntilParked();
  // After the end the world's clock still runs.
  clock_.AdvanceTo(at);
}

std::string Harness::PresentedRow(int row) const {
  std::string text = display_.presented().RowText(row);
  // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string Harness::RowText(int row) const {
  std::string text = Row(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void Harness::RunUntilParked() {
  {
    std::unique_lock lock(mutex_);
    turn_ = Turn::Controller;
    turnChanged_.notify_all();
    turnChanged_.wait(lock, [this] { return turn_ == Turn::Test; });
  }
  if (failure_) {
    // Reported once, from the call that let the controller run.
    std::string failure = std::move(*failure_);
    // Moving the text out leaves the optional engaged, so without the reset the next call would
    // throw again.
    failure_.reset();
    throw std::runtime_error(failure);
  }
}

void Harness::Park() {
  std::unique_lock lock(mutex_);
  // Controller code that swallowed the shutdown and waits again is thrown out again instead of
  // parking.
  if (shutdownRequested_) throw HarnessShutdown{};
  turn_ = Turn::Test;
  turnChanged_.notify_all();
  turnChanged_.wait(lock, [this] { return turn_ == Turn::Controller; });
  if (shutdownRequested_) throw HarnessShutdown{};
}

void Harness::ControllerMain() {
  {
    std::unique_lock lock(mutex_);
    turnChanged_.wait(lock, [this] { return turn_ == Turn::Controller; });
  }
  try {
    // A shutdown may come before the first turn, and then the controller is never started.
    if (!shutdownRequested_) {
      exitStatus_ = RunController(platform_, std::move(listener_));
      exited_ = true;
    }
  } catch (const DeviceError& error) {
    // Kept as a way for the run to end, which the test can inspect, and not rethrown like the
    // failures below.
    fatalError_ = error;
  } catch (const HarnessShutdown&) {
  } catch (const ControllerSpins& spin) {
    failure_ = "the controller spins: " + std::to_string(spin.polls) +
               " polls with no virtual time passing, at t=" + std::to_string(spin.at) + " us";
  } catch (const std::exception& error) {
    failure_ = std::string("the controller threw: ") + error.what();
  } catch (...) {
    failure_ = "the controller threw an exception of unknown type";
  }
  endTime_ = clock_.virtualNow();
  std::lock_guard lock(mutex_);
  finished_ = true;
  turn_ = Turn::Test;
  turnChanged_.notify_all();
}

}  // namespace civ::test
