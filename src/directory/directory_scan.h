#pragma once

namespace civ {

struct Session;

// S at the directory menu: tunes to entries 1 to count in turn and without
// end, each shown on row 25 and held for the scan delay. S holds the entry
// until any key (X among them leaves), X leaves; other keys are dropped.
// The receiver stays on the entry shown last; no memory is touched. With no
// entry within the count there is nothing to scan: the error buzz.
void DirectoryScan(Session& session);

}  // namespace civ
