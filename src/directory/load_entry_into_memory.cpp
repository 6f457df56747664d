#include "directory/load_entry_into_memory.h"
#include "link/link_context.h"

#include "link/frequency.h"
#include "link/mode_lookup.h"
#include "link/program_memory_channel.h"
#include "model/session.h"
#include "model/station_directory.h"

namespace civ {

SendOutcome LoadEntryIntoMemory(Session& session, int number, int channel) {
  const StationEntry& entry = session.directory.Slot(number);
  const auto frequency = Frequency::FromMegahertzText(entry.frequency);
  if (!frequency) return SendOutcome::Refused;
  return ProgramMemoryChannel(LinkOf(session), channel, *frequency, ModeByDirectoryForm(entry.mode),
                              ShowWrittenChannel::Nothing);
}

}  // namespace civ
