/*
 * Turns a stored directory entry into a memory channel write: the frequency text must convert
 * first, then ProgramMemoryChannel does the sending and its outcome is returned unchanged.
 */
#include "directory/load_entry_into_memory.h"
#include "link/link_context.h"

#include "link/frequency.h"
#include "link/program_memory_channel.h"
#include "link/receiver_profile.h"
#include "model/session.h"
#include "model/station_directory.h"

namespace civ {

SendOutcome LoadEntryIntoMemory(Session& session, int number, int channel) {
  const StationEntry& entry = session.directory.Slot(number);
  const auto frequency = Frequency::FromMegahertzText(entry.frequency);
  // Leaves before ProgramMemoryChannel is called, so the channel keeps its contents.
  if (!frequency) return SendOutcome::Refused;
  return ProgramMemoryChannel(LinkOf(session), channel, *frequency,
                              session.station.link.profile().ModeByDirectoryForm(entry.mode),
                              ShowWrittenChannel::Nothing);
}

}  // namespace civ
