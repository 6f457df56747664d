#pragma once

#include <string_view>

namespace civ {

struct LinkContext;
struct ModeCode;
class Frequency;

// When a mode that went out is put on the panel as sent: the mode menu and
// memory programming always show it until a read-back replaces it, a
// directory tune only while status checking is off, and a directory entry
// loaded into a memory or a headless job's frame never.
enum class ShowSentMode { Always, WhileUnread, Never };

// The one place that records what went out as the receiver's status, each
// called once its frame has gone out: a frame the link gave up leaves the
// panel as it was. A tuned frequency is recorded while status checking is
// off, when nothing will read it back; `Always` records it until the
// caller's own read-back (a network client's set).
enum class ShowSentFrequency { Always, WhileUnread };
void RecordSentFrequency(const LinkContext& context, Frequency frequency, ShowSentFrequency show);
// A selected channel's frequency and mode are not read while status
// checking is off: the panel forgets them.
void RecordSentChannel(const LinkContext& context);
// `mode` is null for a mode the receiver does not have (a directory entry's
// own text), which is shown but was never sent; `shownText` is how the
// panel shows it.
void RecordSentMode(const LinkContext& context, const ModeCode* mode, std::string_view shownText,
                    ShowSentMode show);

}  // namespace civ
