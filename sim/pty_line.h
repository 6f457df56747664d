#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace civ::sim {

// A pseudo-terminal standing in for the receiver's serial port. The
// controller opens the slave side as its port; civsim talks on the master.
// A slave descriptor of our own stays open for the pty's whole life, so the
// line survives the controller closing and reopening its port. Failures to
// set it up throw std::system_error.
class PtyLine {
 public:
  PtyLine();
  ~PtyLine();
  PtyLine(const PtyLine&) = delete;
  PtyLine& operator=(const PtyLine&) = delete;

  int masterFd() const { return master_; }
  const std::string& slavePath() const { return slavePath_; }

  enum class ReadStatus { Bytes, NothingWaiting, FarSideClosed };
  // Takes what the controller has written, without blocking.
  ReadStatus Read(std::vector<std::uint8_t>& bytes);
  // Puts bytes toward the controller without blocking. Bytes the pty cannot
  // take (nobody has read the slave for a long time) are lost, as they would
  // be on a real line with nobody listening.
  void Write(std::span<const std::uint8_t> bytes);

 private:
  int master_ = -1;
  int keptSlave_ = -1;
  std::string slavePath_;
};

// A symbolic link to the pty for the life of this object. It replaces only a
// stale link (its target gone) or one already pointing at this pty; any other
// file, or a link to something that exists, is left alone and refused with
// std::runtime_error. The link is removed at the end if it still points at
// the pty.
class LinkToPty {
 public:
  LinkToPty(std::string path, std::string target);
  ~LinkToPty();
  LinkToPty(const LinkToPty&) = delete;
  LinkToPty& operator=(const LinkToPty&) = delete;

  void Remove();

 private:
  std::string path_;
  std::string target_;
  bool linked_ = false;
};

// Replaces `path` with `text` so that a reader sees the old file or the new
// one, never a part. Throws std::system_error.
void ReplaceFileAtomically(const std::string& path, const std::string& text);

}  // namespace civ::sim
